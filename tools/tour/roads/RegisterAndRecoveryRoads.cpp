// Registration and password recovery, two roads that share their way to the login screen.
//
// Registration (40): from the member centre's login, the sign-up link opens the form; tips for a bad name,
// the demo member's taken name, a free name, the code sent, the filled form, and the member centre greeting
// the new member. Recovery (45), for that new member: the chooser, step 1 (user name and phone), step 2
// (code and new password), back at the tab's root, and a login with the new password. Both start and end
// logged in on the member centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/ForgetPwdTextField.h"
#include "member/view/ForgetPwdResetController.h"
#include "member/view/RegisterController.h"
#include "member/view/RegisterTipsView.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <QLabel>
#include <QTest>

namespace {

const QString newMember = QStringLiteral("tourplayer");
const QString newMemberPhone = QStringLiteral("13700137000");
const QString newPassword = QStringLiteral("fresh2026");

template <typename Screen> Screen *shown(TourDriver &tour) {
    kit::NavigationController *stack = tour.selectedStack();
    return stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
}

// Logs out from the member centre and opens the login screen from its footer.
void openLoginFromMemberCentre(TourDriver &tour) {
    tour.openTab(4);
    tour.click(QStringLiteral("footerView"));
    tour.waitFor([] { return !UserAccount::load(); }, QStringLiteral("the logout"));
    tour.settle(2500); // the server's toast leaves
    tour.click(QStringLiteral("footerView"));
    tour.find(QStringLiteral("loginBtn"));
}

QString existenceRow(TourDriver &tour) {
    auto *row = qobject_cast<RegisterTipsView *>(tour.find(QStringLiteral("fillView")));
    return row ? row->content() : QString();
}

void tapSignUpLink(TourDriver &tour) {
    auto *line = qobject_cast<CustomAttributeView *>(tour.find(QStringLiteral("registerView")));
    if (!line || line->links().isEmpty())
        throw TourFailure("the login screen has no sign-up link");
    const QRectF spot = line->links().first()->rects.first();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, spot.center().toPoint());
    // Until the form has slid in, the login screen's fields of the same names are still on screen.
    tour.waitFor([&] { return shown<RegisterController>(tour) != nullptr; },
                 QStringLiteral("the registration form"));
    tour.settle(800);
}

void checkName(TourDriver &tour, const QString &name, const QString &answer, const QString &shot) {
    tour.type(QStringLiteral("userTextField"), name);
    tour.waitFor([&] { return existenceRow(tour) == answer; },
                 QStringLiteral("\"%1\" for %2").arg(answer, name));
    tour.settle(2500); // the answer's toast leaves
    tour.shot(shot);
}

void walkForm(TourDriver &tour) {
    tour.waitFor(
        [&] {
            RegisterController *form = shown<RegisterController>(tour);
            return form && form->settingsViewModel().modelData.userName.maxLen > 0;
        },
        QStringLiteral("the registration rules"));
    tour.type(QStringLiteral("userTextField"), QStringLiteral("AB_"));
    tour.settle(400);
    tour.shot(QStringLiteral("register-tips"));
    checkName(tour, QStringLiteral("demo"), QStringLiteral("该用户名已被使用"),
              QStringLiteral("register-name-taken"));
    checkName(tour, newMember, QStringLiteral("该用户名可以使用"), QStringLiteral("register-name-free"));

    tour.type(QStringLiteral("pwdTextField"), QStringLiteral("abc123"));
    tour.type(QStringLiteral("confirmPwdTextField"), QStringLiteral("abc123"));
    tour.type(QStringLiteral("realNameTextField"), QStringLiteral("Lei"));
    tour.type(QStringLiteral("phoneTextField"), newMemberPhone);
    tour.click(QStringLiteral("leftBtn"));
    tour.waitFor([&] { return shown<RegisterController>(tour)->isCodeSuccess(); },
                 QStringLiteral("the SMS code"));
    tour.settle(400);
    tour.shot(QStringLiteral("register-code-sent"));
    tour.settle(2500);
    tour.type(QStringLiteral("codeTextField"), QStringLiteral("123456"));
    tour.find(QStringLiteral("registerBtn")); // usable once all six fields are fit
    tour.settle(400);
    tour.shot(QStringLiteral("register-filled"));
}

void walkRegister(TourDriver &tour) {
    openLoginFromMemberCentre(tour);
    tapSignUpLink(tour);
    walkForm(tour);
    tour.click(QStringLiteral("registerBtn"));
    tour.waitFor(
        [&] {
            const std::optional<UserAccount> account = UserAccount::load();
            return account && account->playerName == newMember && tour.stackDepth() == 1;
        },
        QStringLiteral("the registration to log the new member in"));
    tour.waitFor(
        [&] {
            auto *title = qobject_cast<QLabel *>(tour.find(QStringLiteral("titleLbl")));
            return title && title->text() == QStringLiteral("您好,") + newMember;
        },
        QStringLiteral("the member centre to greet the new member"));
    tour.settle(2500);
    tour.shot(QStringLiteral("register-welcome"));
}

void walkSteps(TourDriver &tour) {
    tour.click(QStringLiteral("forgetBtn"));
    tour.find(QStringLiteral("smsBtn"));
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-chooser"));
    tour.click(QStringLiteral("smsBtn"));
    tour.type(QStringLiteral("userNameTextField"), newMember);
    tour.type(QStringLiteral("acceptTextField"), newMemberPhone);
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-step-one"));
    tour.click(QStringLiteral("nextBtn"));
    tour.find(QStringLiteral("verCodeTextField"));
    tour.settle(2500); // the code's toast leaves
    tour.type(QStringLiteral("verCodeTextField"), QStringLiteral("123456"));
    tour.type(QStringLiteral("confirmTextField"), newPassword);
    // The login screen below holds a field of the same name: type into step 2's own.
    auto *stepTwo = shown<ForgetPwdResetController>(tour);
    if (!stepTwo)
        throw TourFailure("step 2 of the recovery is not shown");
    stepTwo->pwdTextField()->setFocus();
    QTest::keyClicks(stepTwo->pwdTextField(), newPassword);
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-step-two"));
    tour.click(QStringLiteral("resetBtn"));
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the reset to return to the root"));
    tour.settle(400);
    tour.shot(QStringLiteral("recovery-back-at-root"));
}

void walkRecovery(TourDriver &tour) {
    openLoginFromMemberCentre(tour);
    walkSteps(tour);
    tour.settle(2500);
    tour.click(QStringLiteral("footerView"));
    tour.type(QStringLiteral("userTextField"), newMember);
    tour.type(QStringLiteral("pwdTextField"), newPassword);
    tour.click(QStringLiteral("loginBtn"));
    tour.waitFor([] { return UserAccount::load().has_value(); },
                 QStringLiteral("the login with the new password"));
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the login screen to close"));
    tour.settle(2500);
    tour.shot(QStringLiteral("recovery-new-password-logs-in"));
}

const TourRoad::Registration registration(40, "registration", walkRegister);
const TourRoad::Registration recovery(45, "password recovery", walkRecovery);

} // namespace
