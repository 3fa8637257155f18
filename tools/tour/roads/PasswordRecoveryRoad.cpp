// Password recovery for the member that the registration road made: the chooser, step 1 (user name and
// phone), step 2 (code and new password), back at the tab's root, and a login with the new password. Starts
// and ends logged in on the member centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "member/view/ForgetPwdResetController.h"
#include "member/view/ForgetPwdTextField.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <QTest>

namespace {

const QString member = QStringLiteral("tourplayer");
const QString newPassword = QStringLiteral("fresh2026");

int stackDepth(TourDriver &tour) {
    auto *stack = qobject_cast<kit::NavigationController *>(tour.tabBar()->selectedViewController());
    return stack ? int(stack->viewControllers().size()) : 0;
}

void openLogin(TourDriver &tour) {
    tour.openTab(4);
    tour.click(QStringLiteral("footerView"));
    tour.waitFor([] { return !UserAccount::load(); }, QStringLiteral("the logout"));
    tour.settle(2500);
    tour.click(QStringLiteral("footerView"));
    tour.find(QStringLiteral("loginBtn"));
}

void walkSteps(TourDriver &tour) {
    tour.click(QStringLiteral("forgetBtn"));
    tour.find(QStringLiteral("smsBtn"));
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-chooser"));
    tour.click(QStringLiteral("smsBtn"));
    tour.type(QStringLiteral("userNameTextField"), member);
    tour.type(QStringLiteral("acceptTextField"), QStringLiteral("13700137000"));
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-step-one"));
    tour.click(QStringLiteral("nextBtn"));
    tour.find(QStringLiteral("verCodeTextField"));
    tour.settle(2500); // the code's toast leaves
    tour.type(QStringLiteral("verCodeTextField"), QStringLiteral("123456"));
    tour.type(QStringLiteral("confirmTextField"), newPassword);
    // The login screen below holds a field of the same name: type into step 2's own.
    auto *stepTwo = qobject_cast<ForgetPwdResetController *>(
        qobject_cast<kit::NavigationController *>(tour.tabBar()->selectedViewController())
            ->topViewController());
    if (!stepTwo)
        throw TourFailure("step 2 of the recovery is not shown");
    stepTwo->pwdTextField()->setFocus();
    QTest::keyClicks(stepTwo->pwdTextField(), newPassword);
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-step-two"));
    tour.click(QStringLiteral("resetBtn"));
    tour.waitFor([&] { return stackDepth(tour) == 1; }, QStringLiteral("the reset to return to the root"));
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-back-at-root"));
}

void walkRecovery(TourDriver &tour) {
    openLogin(tour);
    walkSteps(tour);
    tour.settle(2500);
    tour.click(QStringLiteral("footerView"));
    tour.type(QStringLiteral("userTextField"), member);
    tour.type(QStringLiteral("pwdTextField"), newPassword);
    tour.click(QStringLiteral("loginBtn"));
    tour.waitFor([] { return UserAccount::load().has_value(); },
                 QStringLiteral("the login with the new password"));
    tour.waitFor([&] { return stackDepth(tour) == 1; }, QStringLiteral("the login screen to close"));
    tour.settle(2500);
    tour.shot(QStringLiteral("recovery-new-password-logs-in"));
}

const TourRoad::Registration road(45, "password recovery", walkRecovery);

} // namespace
