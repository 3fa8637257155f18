#include "WithdrawalController.h"

#include "app/model/Theme.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/ScreenActions.h"
#include "app/view/SubmitGuard.h"
#include "app/view/SubmitHint.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "app/view/form/AmountField.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "funds/view/BankInfoController.h"
#include "funds/view/WithdrawalBankCardContainer.h"
#include "funds/view/WithdrawalBindBankCardView.h"
#include "funds/view/WithdrawalMainWalletContainer.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "funds/viewmodel/WithdrawalBodyViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PagingStrip.h"
#include "platform/ui/SeenTimer.h"
#include "platform/ui/ViewStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace kit::anchors;

namespace {
constexpr int noticeGap = 10; // between the cards and the word about a replaced one
} // namespace

WithdrawalController::WithdrawalController(QObject *parent)
    : BaseViewController(parent), m_bankCardViewModel(std::make_unique<BankAccountBodyViewModel>()),
      m_bodyViewModel(std::make_unique<WithdrawalBodyViewModel>()),
      m_balanceViewModel(std::make_unique<MineBalanceViewModel>()) {}

WithdrawalController::~WithdrawalController() = default;

void WithdrawalController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    buildViews();
    placeViews();
}

void WithdrawalController::buildViews() {
    QWidget *root = view();
    m_mainWalletContainer = new WithdrawalMainWalletContainer(root);
    kit::ViewStyle::setBackgroundColor(m_mainWalletContainer, Theme::themeColor());
    m_bankCardPlaceholderView = new QWidget(root);
    m_bankCardPlaceholderView->setObjectName(QStringLiteral("bankCardPlaceholderView"));
    kit::ViewStyle::setBackgroundColor(m_bankCardPlaceholderView, Theme::orange());
    buildCardRows();
    m_cardNoticeLbl = ThemeControls::wrappedLabel(QStringLiteral("cardNoticeLbl"), QString(),
                                                  Theme::TextStyle::Caption, Theme::red(), root);
    m_cardNoticeLbl->setContentsMargins(0, noticeGap, 0, 0);
    m_cardNotice = new ChoiceNotice(this);
    m_cardNotice->showIn(m_cardNoticeLbl); // takes no room until it has something to say
    m_cardNotice->describe(m_bankCardContainer->strip());
    m_cardsShownTimer = new kit::SeenTimer(SubmitGuard::shownMs, this);
    m_cardsShownTimer->setScreen(this);

    m_titleTextField = new AmountField(QStringLiteral("取款金额"), QStringLiteral("请输入金额"), root);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    // Whole yuan: anything else stays as typed, with its hint, and the button stays off.
    m_titleTextField->setWholeNumbers(true);
    m_tipsimg = ThemeControls::imageView(QStringLiteral("MineWithdrawalTips"), QSize(14, 14), root);
    m_tipsLbl = ThemeControls::wrappedLabel(
        QStringLiteral("tipsLbl"),
        QStringLiteral("*若查询您的取款任为待处理状态，可通过7X24在线客服询问处理 进度"),
        Theme::TextStyle::Body, Theme::lightGray(), root);

    m_withdrawalBtn = new UserButton(QStringLiteral("取款"), Theme::ButtonShape::Pill, root);
    m_withdrawalBtn->setObjectName(QStringLiteral("withdrawalBtn"));
    m_guard = SubmitGuard::attach(m_withdrawalBtn,
                                  [this](SubmitGuard::Hold hold) { withdrawalBtnClicked(std::move(hold)); });
    m_guard->watch(m_titleTextField);
    // What a withdrawal changes: the wallet, and the cards shown beside it.
    m_guard->setReload(this, [this] { loadData(); });
    m_guard->setRule([this] { return whyNoCards(); });
    m_submitHint = SubmitGuard::makeHint(root);
    m_guard->showOn(m_submitHint);
    connect(m_cardsShownTimer, &kit::SeenTimer::elapsed, m_guard, &SubmitGuard::update);
    connect(m_cardNotice, &ChoiceNotice::changed, this, &WithdrawalController::cardNoticeChanged);
}

// Neither the cards, nor the row to bind one, nor the row to ask again until the platform has answered.
void WithdrawalController::buildCardRows() {
    m_bindBankCardView = new WithdrawalBindBankCardView(m_bankCardPlaceholderView);
    kit::ViewStyle::setBackgroundColor(m_bindBankCardView, Theme::white());
    m_bindBankCardView->hide();
    m_bindBankCardView->touched = [this] { openBankAccounts(); };
    m_cardsRetryView = new WithdrawalBindBankCardView(m_bankCardPlaceholderView);
    m_cardsRetryView->setObjectName(QStringLiteral("cardsRetryView"));
    kit::ViewStyle::setBackgroundColor(m_cardsRetryView, Theme::white());
    m_cardsRetryView->hide();
    m_cardsRetryView->touched = [this] {
        if (m_cards == Cards::Failed)
            loadCards();
    };
    m_bankCardContainer = new WithdrawalBankCardContainer(m_bankCardPlaceholderView);
    m_bankCardContainer->hide();
    m_bankCardContainer->didSelectItem = [this](int index) { openBankInfo(index); };
    connect(m_bankCardContainer, &WithdrawalBankCardContainer::selectionChanged, this,
            [this] { m_cardNotice->clear(); });
}

void WithdrawalController::placeViews() {
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_mainWalletContainer)
        .top(topOf(root) + 10)
        .left(leftOf(root) + Theme::margin)
        .right(rightOf(root) - Theme::margin)
        .height(130);
    layout->place(m_bankCardPlaceholderView)
        .top(bottomOf(m_mainWalletContainer) + 10)
        .left(leftOf(m_mainWalletContainer))
        .right(rightOf(m_mainWalletContainer))
        .height(0);
    kit::AnchorLayout *placeholder = kit::AnchorLayout::of(m_bankCardPlaceholderView);
    for (QWidget *row : std::initializer_list<QWidget *>{m_bindBankCardView, m_cardsRetryView})
        placeholder->place(row)
            .top(topOf(m_bankCardPlaceholderView))
            .left(leftOf(m_bankCardPlaceholderView))
            .right(rightOf(m_bankCardPlaceholderView))
            .height(bindBankCardViewH);
    placeholder->place(m_bankCardContainer)
        .top(topOf(m_bankCardPlaceholderView))
        .left(leftOf(m_bankCardPlaceholderView))
        .right(rightOf(m_bankCardPlaceholderView))
        .height(bankCardContainerH);
    layout->place(m_cardNoticeLbl)
        .top(bottomOf(m_bankCardPlaceholderView))
        .left(leftOf(m_bankCardPlaceholderView))
        .right(rightOf(m_bankCardPlaceholderView));
    layout->place(m_titleTextField)
        .top(bottomOf(m_cardNoticeLbl) + 10)
        .left(leftOf(m_bankCardPlaceholderView))
        .right(rightOf(m_bankCardPlaceholderView))
        .height(bindBankCardViewH);
    layout->place(m_tipsimg)
        .top(bottomOf(m_titleTextField) + Theme::rowSpacing)
        .left(leftOf(m_titleTextField));
    layout->place(m_tipsLbl)
        .left(rightOf(m_tipsimg) + Theme::margin)
        .right(rightOf(m_titleTextField))
        .top(topOf(m_tipsimg));
    layout->place(m_withdrawalBtn)
        .left(leftOf(root) + 70)
        .right(rightOf(root) - 70)
        .top(bottomOf(m_tipsLbl) + 20)
        .height(44);
    layout->place(m_submitHint)
        .left(leftOf(m_titleTextField))
        .right(rightOf(m_titleTextField))
        .top(bottomOf(m_withdrawalBtn) + Theme::rowSpacing);
}

void WithdrawalController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    startAnew();
    loadData();
}

// Back on the form after a withdrawal went through or may have (a card opened before the pop): a fresh
// form, sendable once the wallet has been shown again. Back before the pop, the form still leaves as the
// toast said.
void WithdrawalController::startAnew() {
    if (!m_guard || !m_guard->isSettled() || isPopPending())
        return;
    m_titleTextField->clear();
    m_cardNotice->clear();
}

// Both lists come back on every appearance, so a card bound meanwhile shows; a failed wallet load leaves
// what is shown ("--" until a first answer). The wallet shows what a withdrawal took.
void WithdrawalController::loadData() {
    loadCards();
    ScreenActions::runQuietly(this, *m_balanceViewModel, drawingOnSuccess([this] {
                                  m_mainWalletContainer->setAmount(m_balanceViewModel->modelData.mainAmount);
                              }));
}

// A failed load hides the cards behind a row that asks again, since what the member holds is unknown then.
// Cards shown stay on screen while they are asked for again, but 取款 waits for the new list: a card on the
// old one may have been removed elsewhere.
void WithdrawalController::loadCards() {
    if (m_cards == Cards::Failed)
        showCards(Cards::Retrying);
    else if (m_cards == Cards::Shown)
        showCards(Cards::Refreshing);
    ScreenActions::runQuietly(this, *m_bankCardViewModel,
                              [this](const RequestOutcome &outcome) { cardsLoaded(outcome); });
}

// The strip is shown before it gets its cards: it places the selected card by its width on screen. While a
// newer ask is out, an older list is not drawn: the newer one may fail, and then what the member holds is
// unknown.
void WithdrawalController::cardsLoaded(const RequestOutcome &outcome) {
    if (!outcome.isSuccess())
        return showCards(Cards::Failed);
    if (outcome.newerRequestOut())
        return;
    if (m_cards == Cards::Refreshing)
        m_cardsShownTimer->start();
    const auto &accounts = m_bankCardViewModel->modelData;
    showCards(Cards::Shown, !accounts.isEmpty());
    // The card the member had on screen left the list (removed, or no longer offered): the default shows
    // instead, and the form says so.
    if (const auto replaced = m_bankCardContainer->setItems(accounts))
        m_cardNotice->tell(*replaced);
}

void WithdrawalController::cardNoticeChanged() {
    kit::AnchorLayout::of(view())->resolve();
    m_guard->update();
}

void WithdrawalController::showCards(Cards cards, bool hasCards) {
    m_cards = cards;
    // What is shown stays while it is asked again.
    if (cards == Cards::Refreshing)
        return m_guard->update();
    const bool shown = cards == Cards::Shown;
    const bool asksAgain = cards == Cards::Failed || cards == Cards::Retrying;
    if (cards == Cards::Failed) {
        m_cardsRetryView->setTitle(QStringLiteral("未能获取银行卡，点按重新获取"),
                                   QStringLiteral("重新获取银行卡"));
        m_cardsRetryView->setAccessibleDescription(QStringLiteral("未能获取银行卡"));
    } else if (cards == Cards::Retrying) {
        m_cardsRetryView->setTitle(QStringLiteral("正在重新获取银行卡…"),
                                   QStringLiteral("正在重新获取银行卡"));
        m_cardsRetryView->setAccessibleDescription(QString());
    }
    showCardRow(shown && hasCards ? static_cast<QWidget *>(m_bankCardContainer)
                : shown           ? m_bindBankCardView
                : asksAgain       ? m_cardsRetryView
                                  : nullptr);
    const qreal height = shown && hasCards         ? bankCardContainerH
                         : cards == Cards::Loading ? 0
                                                   : bindBankCardViewH;
    kit::AnchorLayout::of(view())->setConstant(m_bankCardPlaceholderView, kit::Edge::Height, height);
    m_guard->update();
}

// One row at a time holds the cards' place. The one that takes it over takes the keyboard focus of the one
// it replaces, so a retry pressed from the keyboard leaves the member where the cards are.
void WithdrawalController::showCardRow(QWidget *row) {
    QWidget *focused = QApplication::focusWidget();
    const bool hadFocus = focused && m_bankCardPlaceholderView->isAncestorOf(focused);
    const QList<QWidget *> rows{m_bindBankCardView, m_bankCardContainer, m_cardsRetryView};
    if (row)
        row->show();
    if (hadFocus && row && !row->isAncestorOf(focused) && row != focused) {
        QWidget *heir = row == m_bankCardContainer ? m_bankCardContainer->strip() : row;
        kit::FocusReturn(heir).giveBack();
    }
    for (QWidget *other : rows) {
        if (other != row)
            other->hide();
    }
}

// "请绑定银行卡" is for a member the platform says has no card, never for cards that have not arrived.
QString WithdrawalController::whyNoCards() const {
    switch (m_cards) {
    case Cards::Loading:
    case Cards::Retrying:
        return QStringLiteral("正在获取银行卡");
    case Cards::Refreshing:
        return QStringLiteral("正在刷新银行卡");
    case Cards::Failed:
        return QStringLiteral("未能获取银行卡，请点按上方“重新获取”");
    case Cards::Shown:
        break;
    }
    if (const QString wait = m_cardNotice->whyWait(); !wait.isEmpty())
        return wait;
    if (m_cardsShownTimer->isActive())
        return QStringLiteral("银行卡已刷新，请先核对");
    return {};
}

void WithdrawalController::withdrawalBtnClicked(SubmitGuard::Hold hold) {
    if (m_cards != Cards::Shown)
        return; // the rule keeps the button off meanwhile
    // Only the card on screen may be sent.
    const std::shared_ptr<BankAccountBodyModel> account = m_bankCardContainer->selectedItem();
    if (!account)
        return ScreenActions::showFailureToast(QStringLiteral("请绑定银行卡"));
    if (!m_titleTextField->amount())
        return;
    m_bodyViewModel->parameters = {{QStringLiteral("amount"), m_titleTextField->amountText()},
                                   {QStringLiteral("bankDetailsId"), account->playerBankDetailsId}};
    ScreenActions::runRequest(
        this, *m_bodyViewModel, QStringLiteral("请稍后..."),
        [this](const RequestOutcome &outcome) { didWithdraw(outcome); }, std::move(hold));
}

void WithdrawalController::didWithdraw(const RequestOutcome &outcome) {
    m_guard->settle(outcome, SubmitGuard::Until::ReloadAndFormChange, QStringLiteral("修改金额后可再次提交"));
    if (!outcome.isSuccess())
        return;
    ScreenActions::showSuccessToast(QStringLiteral("取款申请成功"));
    m_popTimer = new QTimer(this);
    m_popTimer->setSingleShot(true);
    connect(m_popTimer, &QTimer::timeout, this, &WithdrawalController::popIfStillOnTop);
    m_popTimer->start(popDelayMs);
}

bool WithdrawalController::isPopPending() const {
    return m_popTimer && m_popTimer->isActive();
}

// Only this screen leaves: a screen the member opened meanwhile stays where it is.
void WithdrawalController::popIfStillOnTop() {
    kit::NavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        ScreenActions::pop(this);
}

void WithdrawalController::openBankAccounts() {
    ScreenActions::pushNamed(this, QStringLiteral("BankAccountController"));
}

void WithdrawalController::openBankInfo(int index) {
    auto *info = new BankInfoController();
    info->setItem(kit::itemAt(m_bankCardContainer->items(), index).value_or(nullptr));
    ScreenActions::push(this, info);
}

WithdrawalMainWalletContainer *WithdrawalController::mainWalletContainer() {
    loadViewIfNeeded();
    return m_mainWalletContainer;
}
WithdrawalBindBankCardView *WithdrawalController::bindBankCardView() {
    loadViewIfNeeded();
    return m_bindBankCardView;
}

int WithdrawalController::cardAsksOut() const {
    return m_bankCardViewModel->requestsOut();
}

WithdrawalBindBankCardView *WithdrawalController::cardsRetryView() {
    loadViewIfNeeded();
    return m_cardsRetryView;
}
WithdrawalBankCardContainer *WithdrawalController::bankCardContainer() {
    loadViewIfNeeded();
    return m_bankCardContainer;
}
QLabel *WithdrawalController::cardNoticeLbl() {
    loadViewIfNeeded();
    return m_cardNoticeLbl;
}
AmountField *WithdrawalController::titleTextField() {
    loadViewIfNeeded();
    return m_titleTextField;
}
QLabel *WithdrawalController::tipsLbl() {
    loadViewIfNeeded();
    return m_tipsLbl;
}
QPushButton *WithdrawalController::withdrawalBtn() {
    loadViewIfNeeded();
    return m_withdrawalBtn;
}
QWidget *WithdrawalController::bankCardPlaceholderView() {
    loadViewIfNeeded();
    return m_bankCardPlaceholderView;
}
