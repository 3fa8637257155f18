/*
 * Builds the online deposit screen from an amount field, a promotion picker, a submit button and
 * its hint, then loads the channel's form and the promotions side by side. The form's reply sets
 * m_formAnswered and, when the reply is good, the amount limits; the submit rule and btnClicked
 * both wait on that flag. A submit sends the form's values with the typed amount and the chosen
 * promotion. A good reply opens the returned address in the browser and sets m_isGetURLSuccess,
 * which the next return to the foreground turns into a single alert.
 */
#include "AutoConfirmController.h"

#include "DepositConfirmDiscountsDetailController.h"
#include "DepositConfirmDiscountsSelectContainer.h"
#include "DepositConfirmMoneyContainer.h"
#include "TransferController.h"
#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/SubmitHint.h"
#include "app/view/ThemeControls.h"
#include "app/view/TipsAlertController.h"
#include "app/view/UserButton.h"
#include "app/view/form/AmountField.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "funds/model/DepositLimit.h"
#include "funds/viewmodel/AutoConfirmBodyViewModel.h"
#include "funds/viewmodel/AutoConfirmSubmitViewModel.h"
#include "platform/core/Money.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Application.h"
#include "platform/web/ExternalBrowser.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal sideMargin = Theme::margin;
// The submit button's inset from each screen edge; on a 375-wide screen the button is 375 − 2 × 50
// = 275 wide.
constexpr qreal buttonSideMargin = 50;
// Toast for an order that was made but whose address paymentUrl rejects, or that the browser does
// not open.
const QString unopenablePageText = QStringLiteral("支付页面无法打开，请联系客服");

} // namespace

// The three view models live as long as the controller and are filled later: the form's bank type
// in viewDidLoad, the submit parameters in btnClicked.
AutoConfirmController::AutoConfirmController(QObject *parent)
    : BaseViewController(parent), m_confirmBodyViewModel(std::make_shared<AutoConfirmBodyViewModel>()),
      m_submitViewModel(std::make_shared<AutoConfirmSubmitViewModel>()),
      m_discountsBodyViewModel(std::make_shared<DiscountsBodyViewModel>()) {}

AutoConfirmController::~AutoConfirmController() = default;

// m_moneyContainer stays nullptr until makeViews runs from viewDidLoad, so the view is loaded
// before the container is handed out.
DepositConfirmMoneyContainer *AutoConfirmController::moneyContainer() {
    loadViewIfNeeded();
    return m_moneyContainer;
}

DepositConfirmDiscountsSelectContainer *AutoConfirmController::discountsSelectContainer() {
    loadViewIfNeeded();
    return m_discountsSelectContainer;
}

QPushButton *AutoConfirmController::submitBtn() {
    loadViewIfNeeded();
    return m_submitBtn;
}

void AutoConfirmController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("存款"));
    // The views are made before both requests, because the requests' callbacks write into the
    // amount field, the promotion list and the guard.
    makeViews();
    placeViews();
    // The bank type is copied once, here; a setBankTypeId call after the view loads does not reach
    // this form request.
    m_confirmBodyViewModel->bankTypeId = m_bankTypeId;
    ScreenActions::runQuietly(this, *m_confirmBodyViewModel,
                              [this](const RequestOutcome &outcome) { didLoadForm(outcome); });
    // Set before the first load, and kept for every retry through fetchAgain.
    m_discountsBodyViewModel->isDeposit = 1;
    loadPromotions();
    connect(kit::Application::shared(), &kit::Application::willEnterForeground, this,
            &AutoConfirmController::willEnterForeground);
}

void AutoConfirmController::makeViews() {
    m_moneyContainer = new DepositConfirmMoneyContainer(view());
    // A quick amount goes into the field and is judged as typed text is.
    m_moneyContainer->clicked = [this](const QString &amount) {
        m_moneyContainer->inputTextField()->setText(amount);
    };
    m_discountsSelectContainer = new DepositConfirmDiscountsSelectContainer(view());
    m_discountsSelectContainer->clicked = [this](const std::shared_ptr<DiscountsBodyModel> &promotion) {
        showDetails(promotion);
    };
    // Choosing a new promotion counts as a form change, which frees a submit that didSubmit held
    // until the form changes.
    connect(m_discountsSelectContainer, &DepositConfirmDiscountsSelectContainer::promotionChosen, this,
            [this] { m_submitGuard->formChanged(); });
    m_discountsSelectContainer->fetchAgain = [this] { loadPromotions(); };
    m_submitBtn = new UserButton(QStringLiteral("确认提交"), Theme::ButtonShape::Pill, view());
    m_submitBtn->setObjectName(QStringLiteral("submitBtn"));
    m_submitBtn->setFont(Theme::font(Theme::TextStyle::Headline));
    // The guard calls btnClicked with a hold, which is passed on to the submit request rather than
    // dropped.
    m_submitGuard =
        SubmitGuard::attach(m_submitBtn, [this](SubmitGuard::Hold hold) { btnClicked(std::move(hold)); });
    m_submitGuard->watch(m_moneyContainer->inputTextField());
    // Without the form there is nothing to send yet; a form that failed leaves the platform to judge.
    m_submitGuard->setRule(
        [this] { return m_formAnswered ? QString() : QStringLiteral("正在加载存款信息"); });
    m_submitHint = SubmitGuard::makeHint(view());
    m_submitGuard->showOn(m_submitHint);
}

void AutoConfirmController::placeViews() {
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_moneyContainer)
        .top(topOf(root) + 10)
        .left(leftOf(root) + sideMargin)
        .centerX(centerXOf(root))
        .width(widthOf(root) - 2 * sideMargin)
        .height(150);
    layout->place(m_discountsSelectContainer)
        .top(bottomOf(m_moneyContainer) + Theme::rowSpacing)
        .left(leftOf(m_moneyContainer))
        .right(rightOf(m_moneyContainer))
        .height(64);
    layout->place(m_submitBtn)
        .top(bottomOf(m_discountsSelectContainer) + 30)
        .left(leftOf(root) + buttonSideMargin)
        .right(rightOf(root) - buttonSideMargin)
        .height(44);
    layout->place(m_submitHint)
        .top(bottomOf(m_submitBtn) + Theme::rowSpacing)
        .left(leftOf(m_moneyContainer))
        .right(rightOf(m_moneyContainer));
}

// Limits come only from a good reply; without one the platform judges the amount itself.
void AutoConfirmController::didLoadForm(const RequestOutcome &outcome) {
    // Set before the outcome is checked, so a failed form still clears the rule's loading message.
    m_formAnswered = true;
    if (outcome.isSuccess()) {
        const DepositLimits limits = DepositLimits::of(m_confirmBodyViewModel->modelData);
        AmountField *field = m_moneyContainer->inputTextField();
        // The placeholder shows the limits joined by " - ", taken from the same DepositLimits that
        // give the field its bounds.
        field->setPlaceholder(limits.text(u" - "));
        field->setLimits(limits.minimum().amount(), limits.maximum().amount());
    }
    // The guard is asked again once the flag is set, so its rule now finds the form answered.
    m_submitGuard->update();
}

void AutoConfirmController::loadPromotions() {
    ScreenActions::runQuietly(this, *m_discountsBodyViewModel,
                              [this](const RequestOutcome &outcome) { didLoadPromotions(outcome); });
}

void AutoConfirmController::didLoadPromotions(const RequestOutcome &outcome) {
    // A failed load shows the container's failed state, from which fetchAgain runs loadPromotions
    // again.
    if (!outcome.isSuccess())
        return m_discountsSelectContainer->setLoadFailed();
    const QList<DiscountsBodySectionModel> &sections = m_discountsBodyViewModel->modelData;
    // Only the first section's items are offered; a reply with no sections empties the list.
    m_discountsSelectContainer->setItems(sections.isEmpty() ? QList<std::shared_ptr<DiscountsBodyModel>>()
                                                            : sections.first().items);
}

void AutoConfirmController::btnClicked(SubmitGuard::Hold hold) {
    const QString amount = m_moneyContainer->inputTextField()->amountText();
    // A press with no amount, or before the form has answered, sends nothing, and the hold is
    // dropped here.
    if (amount.isEmpty() || !m_formAnswered)
        return;
    const AutoConfirmBodyModel &form = m_confirmBodyViewModel->modelData;
    // The form's own limits go back with the amount; is_mobile is always 1, and promo_cms_id comes
    // from the picker.
    m_submitViewModel->parameters = {
        {QStringLiteral("bankTypeId"), form.bankTypeId},
        {QStringLiteral("deposit_from"), form.deposit_from},
        {QStringLiteral("minDeposit"), form.minDeposit},
        {QStringLiteral("maxDeposit"), form.maxDeposit},
        {QStringLiteral("deposit_amount"), amount},
        {QStringLiteral("is_mobile"), 1},
        {QStringLiteral("promo_cms_id"), m_discountsSelectContainer->promoCmsId()},
    };
    ScreenActions::runRequest(
        this, *m_submitViewModel, QStringLiteral("请稍后..."),
        [this](const RequestOutcome &outcome) { didSubmit(outcome); }, std::move(hold));
}

// An order made, or perhaps made, takes no second press until the member changes the amount or the
// promotion: that is a new order, whether or not the payment page was visited.
void AutoConfirmController::didSubmit(const RequestOutcome &outcome) {
    // Settled first, whatever the outcome; the guard decides from the outcome whether the button
    // waits for a form change.
    m_submitGuard->settle(outcome, SubmitGuard::Until::FormChange,
                          QStringLiteral("修改金额或优惠后可再次提交"));
    if (!outcome.isSuccess())
        return;
    // The reply's model data is the provider's address as text.
    const std::optional<QUrl> url = paymentUrl(m_submitViewModel->modelData);
    // The order exists but its page cannot be paid through the app: the member must not think it failed.
    if (!url || !kit::ExternalBrowser::shared().open(*url))
        return ScreenActions::showFailureToast(unopenablePageText);
    // Only a page actually handed to the browser leads to the question on return.
    m_isGetURLSuccess = true;
}

// Escapes the provider wrote ("%2B" in a signature) stay byte for byte; spaces and other characters are
// escaped once. Only a web address leaves the app, and never one that carries a user or a password: such
// an address can show the member one host while it opens another.
std::optional<QUrl> AutoConfirmController::paymentUrl(const QString &address) {
    // An address with the ftp scheme, one with no host, or one with a user before its host all
    // give nullopt; an https address padded with blanks is trimmed and kept.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

void AutoConfirmController::showDetails(const std::shared_ptr<DiscountsBodyModel> &promotion) {
    auto *details = new DepositConfirmDiscountsDetailController();
    details->htmlString = promotion->promoDetails;
    details->setTitle(promotion->promoName);
    ScreenActions::push(this, details);
}

void AutoConfirmController::willEnterForeground() {
    if (!m_isGetURLSuccess)
        return;
    // Cleared before the alert, so a later return to the foreground asks nothing until another
    // page is opened.
    m_isGetURLSuccess = false;
    showPaymentAlert();
}

void AutoConfirmController::showPaymentAlert() {
    // The first answer pushes TransferController; the second runs an empty action.
    auto *alert = new TipsAlertController(
        QStringLiteral("提交成功"),
        QStringLiteral("请在第三方页面进行操作，谢谢\n请根据当前情况点击下面按钮"),
        QStringLiteral("  已成功充值"), [this] { ScreenActions::push(this, new TransferController()); },
        QStringLiteral("  取消充值"), [] {});
    present(alert, true);
}
