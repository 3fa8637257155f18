// The manual deposit: a bank channel's form with the account's QR picture and its sheet, a transfer reported
// and followed on the result page until the platform declines it, then the coin channel with its RMB value,
// a coin transfer the platform approves, and the form that says so when opened again. Ends logged in as the
// demo member on the member centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/view/BaseTextField.h"
#include "app/view/ProgressHUD.h"
#include "app/view/form/AmountField.h"
#include "funds/view/DepositConfirmMoneyContainer.h"
#include "funds/view/ManualConfirmBankInfoContainer.h"
#include "funds/view/ManualConfirmController.h"
#include "funds/view/ManualConfirmQrCodeView.h"
#include "funds/view/ManualConfirmVirtualCoinView.h"
#include "funds/view/ManualSubmitLastResultController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

namespace {

// The result page asks every second here, so that the platform's three looks pass quickly.
constexpr int tourPollMs = 1000;
constexpr int decisionMs = 20000;

bool hasOverlay(const QString &text) {
    const auto overlays = ProgressHUD::overlaysOn(visibleKeyWindow());
    return std::any_of(overlays.begin(), overlays.end(),
                       [&](ProgressHUD *hud) { return hud->text() == text; });
}

bool isMoving(TourDriver &tour) {
    kit::Window *window = kit::Window::of(tour.tabBar()->view());
    return !window || window->isInputBlocked();
}

// Nothing moving and no overlay left, fading ones included: what a picture should show, and a state in
// which the window takes taps.
void waitForStillWindow(TourDriver &tour) {
    tour.waitFor(
        [&] { return !isMoving(tour) && visibleKeyWindow()->findChildren<ProgressHUD *>().isEmpty(); },
        QStringLiteral("the window to be still"));
}

// A person's tap on what a screen reader calls `name` (a category button or a channel card).
void pressNamed(TourDriver &tour, const QString &name) {
    QWidget *found = nullptr;
    tour.waitFor(
        [&] {
            const auto widgets = tour.tabBar()->view()->findChildren<QWidget *>();
            for (QWidget *widget : widgets)
                if (widget->isVisible() && widget->accessibleName() == name)
                    return (found = widget) != nullptr;
            return false;
        },
        QStringLiteral("\"%1\"").arg(name));
    QAccessible::queryAccessibleInterface(found)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

ManualConfirmController *openChannel(TourDriver &tour, const QString &category, const QString &channel) {
    waitForStillWindow(tour);
    pressNamed(tour, category);
    pressNamed(tour, channel);
    auto *form =
        tour.topScreen<ManualConfirmController>(QStringLiteral("the manual form of %1").arg(channel));
    tour.waitFor([&] { return !form->formData().secureId.isEmpty(); },
                 QStringLiteral("the receiving account"));
    return form;
}

ManualSubmitLastResultController *submit(TourDriver &tour, ManualConfirmController *form, QLineEdit *field,
                                         const QString &amount) {
    field->setFocus();
    field->setText(amount);
    tour.waitFor([&] { return form->submitBtn()->isEnabled(); }, QStringLiteral("the submit button"));
    waitForStillWindow(tour);
    tour.click(QStringLiteral("submitBtn"));
    return tour.topScreen<ManualSubmitLastResultController>(QStringLiteral("the result page"));
}

void waitForText(TourDriver &tour, ManualSubmitLastResultController *page, const QString &text,
                 const QString &what) {
    tour.waitFor([&] { return page->descLbl()->text() == text; }, what, decisionMs);
    waitForStillWindow(tour);
}

void backToDepositTab(TourDriver &tour) {
    tour.selectedStack()->popToRootViewControllerAnimated(false);
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the deposit tab's root"));
}

void walkBankChannel(TourDriver &tour) {
    ManualConfirmController *form =
        openChannel(tour, QStringLiteral("银行转帐支付"), QStringLiteral("工商银行转账"));
    ManualConfirmQrCodeView *qr = form->bankInfoContainer()->qrcodeView();
    tour.waitFor([&] { return !qr->image().isNull(); }, QStringLiteral("the QR picture"));
    waitForStillWindow(tour);
    tour.shot(QStringLiteral("manual-bank-form"));

    tour.willOpenFrom(qr);
    Q_EMIT qr->longPressed();
    tour.waitFor(
        [&] { return qobject_cast<kit::AlertController *>(form->presentedViewController()) != nullptr; },
        QStringLiteral("the picture's sheet"));
    waitForStillWindow(tour);
    tour.shot(QStringLiteral("manual-qr-sheet"));
    tour.click(QStringLiteral("取消"));
    tour.waitFor([&] { return !form->presentedViewController(); }, QStringLiteral("the sheet to close"));

    // An amount whose whole yuan end in 4: the platform declines it after its look.
    ManualSubmitLastResultController *page =
        submit(tour, form, form->moneyContainer()->inputTextField(), QStringLiteral("1004"));
    waitForText(tour, page, ManualSubmitLastResultController::processingText,
                QStringLiteral("the waiting text"));
    tour.shot(QStringLiteral("manual-result-processing"));
    waitForText(tour, page, ManualSubmitLastResultController::declinedText, QStringLiteral("the refusal"));
    tour.shot(QStringLiteral("manual-result-declined"));
    backToDepositTab(tour);
}

void walkCoinChannel(TourDriver &tour) {
    const QString category = QStringLiteral("加密货币");
    const QString channel = QStringLiteral("USDT-TRC20");
    ManualConfirmController *form = openChannel(tour, category, channel);
    AmountField *coin = form->virtualCoinView()->titleTextField();
    coin->setFocus();
    coin->setText(QStringLiteral("20"));
    tour.waitFor([&] { return form->virtualCoinView()->rmbTextField()->text() == QStringLiteral("142.40"); },
                 QStringLiteral("the RMB value"));
    waitForStillWindow(tour); // the range hint has had its three seconds
    tour.shot(QStringLiteral("manual-coin-form"));

    // The page keeps asking after an approval; the form says it at its next opening.
    ManualSubmitLastResultController *page = submit(tour, form, coin, QStringLiteral("20"));
    tour.waitFor([&] { return page->item() && page->item()->status == QStringLiteral("success"); },
                 QStringLiteral("the platform's approval"), decisionMs);
    backToDepositTab(tour);
    waitForStillWindow(tour);
    openChannel(tour, category, channel);
    tour.waitFor([&] { return hasOverlay(QStringLiteral("申请成功")) && !isMoving(tour); },
                 QStringLiteral("\"申请成功\""));
    tour.shot(QStringLiteral("manual-approved"));
    backToDepositTab(tour);
}

void walkManualDeposit(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    ManualSubmitLastResultController::setPollInterval(tourPollMs);
    tour.openStack(2);
    walkBankChannel(tour);
    walkCoinChannel(tour);
    ManualSubmitLastResultController::setPollInterval(
        ManualSubmitLastResultController::defaultPollIntervalMs);
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
}

const TourRoad::Registration manualDeposit(110, "manual deposit", walkManualDeposit);

} // namespace
