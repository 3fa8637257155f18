#include "BankAccountController.h"

#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/SubmitHint.h"
#include "app/view/ThemeControls.h"
#include "funds/view/BankAccountCell.h"
#include "funds/view/BankInfoController.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "funds/viewmodel/BankAccountDefaultViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/Images.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/SeenTimer.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>

using namespace kit::anchors;

namespace {
constexpr int rowHeight = 100;
constexpr int headerHeight = 100;
constexpr int headerTopInset = 15;
constexpr int backgroundCount = 5; // "MineBankAccountBack0" to "...4", in turn
const QString reloadingText = QStringLiteral("正在刷新银行卡列表");
const QString staleText = QStringLiteral("未能刷新银行卡列表，默认卡可能已改变");

QString idOf(const std::shared_ptr<BankAccountBodyModel> &account) {
    return account ? account->playerBankDetailsId : QString();
}

// A row that shows another card than before.
bool movesARow(const QList<std::shared_ptr<BankAccountBodyModel>> &before,
               const QList<std::shared_ptr<BankAccountBodyModel>> &after) {
    for (qsizetype row = 0; row < std::min(before.size(), after.size()); ++row) {
        if (idOf(before.at(row)) != idOf(after.at(row)))
            return true;
    }
    return false;
}
} // namespace

BankAccountController::BankAccountController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<BankAccountBodyViewModel>()),
      m_defaultViewModel(std::make_shared<BankAccountDefaultViewModel>()),
      m_defaultGuard([this](SubmitGuard::Hold hold) { sendDefault(std::move(hold)); }) {}

BankAccountController::~BankAccountController() = default;

void BankAccountController::viewDidLoad() {
    RefreshTableController::viewDidLoad();
    setTitle(QStringLiteral("银行账户"));
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("bankAccountTable"));
    table->setRowHeight(rowHeight);
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    table->setTableHeaderView(makeHeaderBox());
    table->registerCell<BankAccountCell>();
    // A default moves the mark on the platform, which the list shows.
    m_defaultGuard.setReload(this, [this] { refreshNow(); });
    m_movedTimer = new kit::SeenTimer(SubmitGuard::shownMs, this);
    m_movedTimer->setScreen(this);
    connect(m_movedTimer, &kit::SeenTimer::elapsed, this, &BankAccountController::describeMarks);
    // The marks read whether the list is stale.
    connect(&m_defaultGuard, &SubmitGuard::phaseChanged, this, &BankAccountController::sayIfStale);
    connect(&m_defaultGuard, &SubmitGuard::phaseChanged, this, &BankAccountController::describeMarks);
    if (kit::RefreshHeader *header = table->refreshHeader())
        connect(header, &kit::RefreshHeader::stateChanged, this, &BankAccountController::describeMarks);
}

QPushButton *BankAccountController::headerView() {
    if (!m_headerView) {
        m_headerView = new QPushButton();
        m_headerView->setObjectName(QStringLiteral("headerView"));
        m_headerView->setAccessibleName(QStringLiteral("新增银行卡"));
        m_headerView->setFixedHeight(headerHeight);
        m_headerView->setIcon(kit::Images::icon(QStringLiteral("MineBankAccountAdd")));
        m_headerView->setIconSize(QSize(headerHeight - headerTopInset, headerHeight - headerTopInset) / 2);
        m_headerView->setCursor(Qt::PointingHandCursor);
        // The picture sits 15 lower than the button's middle, as the first card does below it.
        ThemeControls::styleImageButton(m_headerView, headerTopInset);
        connect(m_headerView, &QPushButton::clicked, this, &BankAccountController::addBankCard);
    }
    return m_headerView;
}

// The add button, and under it, while the list could not be reloaded after a default, a line that says so.
QWidget *BankAccountController::makeHeaderBox() {
    m_headerBox = new QWidget();
    m_headerBox->setObjectName(QStringLiteral("headerBox"));
    m_headerBox->setFixedHeight(headerHeight);
    headerView()->setParent(m_headerBox);
    m_staleHint = SubmitGuard::makeHint(m_headerBox);
    m_staleHint->hide();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(m_headerBox);
    layout->place(m_headerView)
        .left(leftOf(m_headerBox))
        .right(rightOf(m_headerBox))
        .top(topOf(m_headerBox))
        .height(headerHeight);
    layout->place(m_staleHint)
        .left(leftOf(m_headerBox) + Theme::margin)
        .right(rightOf(m_headerBox) - Theme::margin)
        .top(bottomOf(m_headerView))
        .bottom(bottomOf(m_headerBox));
    return m_headerBox;
}

// Until the list answers after a default whose reload failed, the screen says the marks may be old.
void BankAccountController::sayIfStale() {
    const auto focusInHint = [this] {
        const QWidget *focused = QApplication::focusWidget();
        return focused && (focused == m_staleHint || m_staleHint->isAncestorOf(focused));
    };
    const bool hadFocus = focusInHint();
    const SubmitGuard::Phase phase = m_defaultGuard.phase();
    if (phase == SubmitGuard::Phase::ReloadFailed)
        m_listStale = true;
    else if (phase != SubmitGuard::Phase::Reloading)
        m_listStale = false;
    if (!m_listStale)
        m_staleHint->say(QString());
    else if (phase == SubmitGuard::Phase::ReloadFailed)
        m_staleHint->say(staleText, [this] { m_defaultGuard.reloadAgain(); });
    else
        m_staleHint->say(reloadingText);
    m_staleHint->setVisible(m_listStale);
    // 重新刷新 hides once pressed, and the line once the list answers: a keyboard's focus stays in the list,
    // never falling to 返回, where a second Space would leave the screen.
    if (hadFocus && !(m_staleHint->isVisible() && focusInHint()))
        kit::FocusReturn(tableView()).giveBack();
    const int width = m_headerBox->width() - 2 * int(Theme::margin);
    const int hintHeight = m_listStale ? m_staleHint->heightForWidth(width) : 0;
    if (m_headerBox->height() == headerHeight + hintHeight)
        return;
    m_headerBox->setFixedHeight(headerHeight + hintHeight);
    tableView()->reloadRowHeights();
}

void BankAccountController::loadData() {
    loadRequest(*m_bodyViewModel, drawingOnSuccess([this] { showAccounts(); }));
}

void BankAccountController::showAccounts() {
    const QList<std::shared_ptr<BankAccountBodyModel>> before = m_accounts;
    m_accounts = kit::inShownOrder(before, m_bodyViewModel->modelData, idOf);
    if (movesARow(before, m_accounts))
        m_movedTimer->start();
}

int BankAccountController::numberOfRows(kit::TableView *, int) {
    return int(m_accounts.size());
}

kit::TableViewCell *BankAccountController::cellForRow(kit::TableView *tableView,
                                                      const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<BankAccountCell>(indexPath);
    const std::shared_ptr<BankAccountBodyModel> item =
        kit::itemAt(m_accounts, indexPath.row).value_or(nullptr);
    if (item) {
        item->backIcon = QStringLiteral("MineBankAccountBack%1").arg(indexPath.row % backgroundCount);
        cell->setMarkWait(whyMarkWaits(*item));
    }
    cell->setItem(item);
    cell->setDelegate(this);
    return cell;
}

QString BankAccountController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_accounts, indexPath.row, idOf);
}

// The default's own mark takes no press anyway, unless the list may no longer show the default. A press on
// a mark that shows another card than it was aimed at is the list's to hold back and tell; these are the
// waits of a mark whose card is the same.
QString BankAccountController::whyMarkWaits(const BankAccountBodyModel &item) {
    // The platform names the card to make default by its id alone.
    if (!item.isDefault && item.playerBankDetailsId.isEmpty())
        return QStringLiteral("平台未提供此银行卡的编号，无法设为默认卡");
    const SubmitGuard::Phase phase = m_defaultGuard.phase();
    if (phase == SubmitGuard::Phase::ReloadFailed)
        return QStringLiteral("未能刷新银行卡列表，默认卡可能已改变，点按重新刷新");
    if (m_listStale && phase == SubmitGuard::Phase::Reloading)
        return reloadingText;
    if (item.isDefault)
        return {};
    if (phase == SubmitGuard::Phase::Sending)
        return QStringLiteral("正在设置默认卡");
    // The list the default moved has just shown: the second tap of a double tap lands here, and waits as a
    // form's submit does while its outcome is looked at.
    if (phase == SubmitGuard::Phase::Shown)
        return QStringLiteral("正在核对提交结果，请稍候");
    // A reload has just moved cards to other rows: a tap aimed at the card that was there lands here.
    if (m_movedTimer->isActive())
        return QStringLiteral("银行卡列表已刷新，请稍候");
    if (m_defaultGuard.isBusy() || isRefreshing())
        return reloadingText;
    return {};
}

void BankAccountController::describeMarks() {
    for (kit::TableViewCell *cell : tableView()->visibleCells()) {
        auto *card = qobject_cast<BankAccountCell *>(cell);
        if (card && card->item())
            card->setMarkWait(whyMarkWaits(*card->item()));
    }
}

void BankAccountController::defaultClicked(const std::shared_ptr<BankAccountBodyModel> &item) {
    setDefaultAccount(item);
}

// A press that lands while a default is out or the list reloads acts on a card the member may no longer see:
// it only says why it waits. After a reload that failed, the marks may lie: a press asks for the list.
void BankAccountController::setDefaultAccount(const std::shared_ptr<BankAccountBodyModel> &item) {
    if (!item)
        return;
    // The press asks for the list again: the line above the cards and the marks say it reloads.
    if (m_defaultGuard.reloadAgain())
        return;
    // The card as listed now: a reload may have brought it as a new record, or taken it away.
    const auto listed = std::find_if(m_accounts.cbegin(), m_accounts.cend(), [&item](const auto &account) {
        return account && account->isSameAccount(*item);
    });
    if (listed == m_accounts.cend())
        return ScreenActions::showFailureToast(QStringLiteral("该银行卡已不在列表中"));
    if ((*listed)->isDefault)
        return;
    if (const QString wait = whyMarkWaits(**listed); !wait.isEmpty())
        return ScreenActions::showFailureToast(wait);
    m_defaultCandidate = *listed;
    m_defaultGuard.press();
}

// The mark changes only through the reloaded list; after a lost reply the platform may have moved it.
void BankAccountController::sendDefault(SubmitGuard::Hold hold) {
    m_defaultViewModel->bankDetailsId = std::exchange(m_defaultCandidate, nullptr)->playerBankDetailsId;
    ScreenActions::runRequest(
        this, *m_defaultViewModel, QStringLiteral("请稍后..."),
        [this](const RequestOutcome &outcome) { m_defaultGuard.settle(outcome, SubmitGuard::Until::Reload); },
        std::move(hold));
}

void BankAccountController::checkClicked(const std::shared_ptr<BankAccountBodyModel> &item) {
    auto *info = new BankInfoController();
    info->setItem(item);
    ScreenActions::push(this, info);
    m_isNeedRefresh = false;
}

// The list is loaded again when the member comes back, whether or not a card was added.
void BankAccountController::addBankCard() {
    m_isNeedRefresh = true;
    ScreenActions::pushNamed(this, QStringLiteral("BankCardController"));
}

void BankAccountController::viewWillAppear(bool animated) {
    RefreshTableController::viewWillAppear(animated);
    if (!m_isNeedRefresh)
        return;
    beginHeaderRefreshIfIdle();
    m_isNeedRefresh = false;
}
