#include "AutoConfirmController.h"

#include "DepositConfirmDiscountsDetailController.h"
#include "DepositConfirmDiscountsSelectContainer.h"
#include "DepositConfirmMoneyContainer.h"
#include "TransferController.h"
#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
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

#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal sideMargin = Theme::margin;
constexpr qreal buttonSideMargin = 50;
const QString unopenablePageText = QStringLiteral("支付页面无法打开，请联系客服");

} // namespace

AutoConfirmController::AutoConfirmController(QObject *parent)
    : BaseViewController(parent), m_confirmBodyViewModel(std::make_shared<AutoConfirmBodyViewModel>()),
      m_submitViewModel(std::make_shared<AutoConfirmSubmitViewModel>()),
      m_discountsBodyViewModel(std::make_shared<DiscountsBodyViewModel>()) {}

AutoConfirmController::~AutoConfirmController() = default;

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
    makeViews();
    placeViews();
    m_confirmBodyViewModel->bankTypeId = m_bankTypeId;
    ScreenActions::runQuietly(this, *m_confirmBodyViewModel,
                              [this](const RequestOutcome &outcome) { didLoadForm(outcome); });
    m_discountsBodyViewModel->isDeposit = 1;
    ScreenActions::runQuietly(this, *m_discountsBodyViewModel,
                              [this](const RequestOutcome &outcome) { didLoadPromotions(outcome); });
    connect(kit::Application::shared(), &kit::Application::willEnterForeground, this,
            &AutoConfirmController::willEnterForeground);
}

void AutoConfirmController::makeViews() {
    m_moneyContainer = new DepositConfirmMoneyContainer(view());
    // A quick amount goes into the field and is judged as typed text is.
    m_moneyContainer->clicked = [this](const QString &amount) {
        m_moneyContainer->inputTextField()->setText(amount);
    };
    m_moneyContainer->inputTextField()->editingChangedHandler = [this](const QString &text) {
        amountChanged(text);
    };
    m_discountsSelectContainer = new DepositConfirmDiscountsSelectContainer(view());
    m_discountsSelectContainer->clicked = [this](const std::shared_ptr<DiscountsBodyModel> &promotion) {
        showDetails(promotion);
    };
    m_submitBtn = new UserButton(QStringLiteral("确认提交"), Theme::ButtonShape::Pill, view());
    m_submitBtn->setObjectName(QStringLiteral("submitBtn"));
    m_submitBtn->setFont(Theme::font(Theme::TextStyle::Headline));
    m_submitGuard =
        SubmitGuard::attach(m_submitBtn, [this](SubmitGuard::Hold hold) { btnClicked(std::move(hold)); });
    connect(m_submitGuard, &SubmitGuard::busyChanged, this, &AutoConfirmController::updateSubmitBtn);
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
}

// The limits the form holds, also after a failure (nothing before a first good reply).
void AutoConfirmController::didLoadForm(const RequestOutcome &outcome) {
    if (outcome.isSilent() || outcome.isUnusable())
        return;
    const AutoConfirmBodyModel &form = m_confirmBodyViewModel->modelData;
    m_moneyContainer->inputTextField()->setPlaceholder(
        DepositLimit(form.minDeposit).text() + QStringLiteral(" - ") + DepositLimit(form.maxDeposit).text());
}

void AutoConfirmController::didLoadPromotions(const RequestOutcome &outcome) {
    if (!outcome.isSuccess())
        return;
    const QList<DiscountsBodySectionModel> &sections = m_discountsBodyViewModel->modelData;
    m_discountsSelectContainer->setItems(sections.isEmpty() ? QList<std::shared_ptr<DiscountsBodyModel>>()
                                                            : sections.first().items);
}

// Only an amount above zero is ever sent; with no minimum yet, the platform judges the rest. A change made
// once the member is back from the payment page starts a new order.
void AutoConfirmController::amountChanged(const QString &) {
    if (!m_isGetURLSuccess)
        m_submitGuard->rearm();
    const std::optional<kit::Money> amount = m_moneyContainer->inputTextField()->amount();
    setAmountAccepted(amount &&
                      DepositLimit(m_confirmBodyViewModel->modelData.minDeposit).isReachedBy(*amount));
}

void AutoConfirmController::setAmountAccepted(bool accepted) {
    m_amountAccepted = accepted;
    updateSubmitBtn();
}

// Never twice: the button stays off while a submit is on its way, whatever the amount, and after an order
// was made until the member changes the amount.
void AutoConfirmController::updateSubmitBtn() {
    m_submitBtn->setEnabled(m_amountAccepted && !m_submitGuard->isBusy());
}

void AutoConfirmController::btnClicked(SubmitGuard::Hold hold) {
    if (!m_amountAccepted)
        return;
    const AutoConfirmBodyModel &form = m_confirmBodyViewModel->modelData;
    m_submitViewModel->parameters = {
        {QStringLiteral("bankTypeId"), form.bankTypeId},
        {QStringLiteral("deposit_from"), form.deposit_from},
        {QStringLiteral("minDeposit"), form.minDeposit},
        {QStringLiteral("maxDeposit"), form.maxDeposit},
        {QStringLiteral("deposit_amount"), m_moneyContainer->inputTextField()->text()},
        {QStringLiteral("is_mobile"), 1},
        {QStringLiteral("promo_cms_id"), m_discountsSelectContainer->promoCmsId()},
    };
    ScreenActions::runRequest(
        this, *m_submitViewModel, QStringLiteral("请稍后..."),
        [this](const RequestOutcome &outcome) { didSubmit(outcome); }, std::move(hold));
}

void AutoConfirmController::didSubmit(const RequestOutcome &outcome) {
    if (!outcome.isSuccess())
        return;
    m_submitGuard->spend();
    const std::optional<QUrl> url = paymentUrl(m_submitViewModel->modelData);
    // The order exists but its page cannot be paid through the app: the member must not think it failed.
    if (!url)
        return ScreenActions::showFailureToast(unopenablePageText);
    kit::ExternalBrowser::shared().open(*url);
    m_isGetURLSuccess = true;
}

// Escapes the provider wrote ("%2B" in a signature) stay byte for byte; spaces and other characters are
// escaped once. Only a web address leaves the app.
std::optional<QUrl> AutoConfirmController::paymentUrl(const QString &address) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) ||
        url.host().isEmpty())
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
    m_isGetURLSuccess = false;
    showPaymentAlert();
}

void AutoConfirmController::showPaymentAlert() {
    auto *alert = new TipsAlertController(
        QStringLiteral("提交成功"),
        QStringLiteral("请在第三方页面进行操作，谢谢\n请根据当前情况点击下面按钮"),
        QStringLiteral("  已成功充值"), [this] { ScreenActions::push(this, new TransferController()); },
        QStringLiteral("  取消充值"), [] {});
    present(alert, true);
}
