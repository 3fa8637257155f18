// Registration: from the member centre's login, the sign-up link opens the form; tips for a bad name, the
// demo member's taken name, a free name, the code sent, the filled form, and the member centre greeting the
// new member. Starts logged in on the member centre; ends logged in as the new member there.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "app/view/CustomAttributeView.h"
#include "member/view/RegisterController.h"
#include "member/view/RegisterTipsView.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace {

const QString newMember = QStringLiteral("tourplayer");

kit::NavigationController *selectedStack(TourDriver &tour) {
    return qobject_cast<kit::NavigationController *>(tour.tabBar()->selectedViewController());
}

RegisterController *shownForm(TourDriver &tour) {
    kit::NavigationController *stack = selectedStack(tour);
    return stack ? qobject_cast<RegisterController *>(stack->topViewController()) : nullptr;
}

QString existenceRow(TourDriver &tour) {
    auto *row = qobject_cast<RegisterTipsView *>(tour.find(QStringLiteral("fillView")));
    return row ? row->content() : QString();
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

void tapSignUpLink(TourDriver &tour) {
    auto *line = qobject_cast<CustomAttributeView *>(tour.find(QStringLiteral("registerView")));
    if (!line || line->links().isEmpty())
        throw TourFailure("the login screen has no sign-up link");
    const QRectF spot = line->links().first()->rects.first();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, spot.center().toPoint());
    // Until the form has slid in, the login screen's fields of the same names are still on screen.
    tour.waitFor([&] { return shownForm(tour) != nullptr; }, QStringLiteral("the registration form"));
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
            RegisterController *form = shownForm(tour);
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
    tour.type(QStringLiteral("phoneTextField"), QStringLiteral("13700137000"));
    tour.click(QStringLiteral("leftBtn"));
    tour.waitFor([&] { return shownForm(tour)->isCodeSuccess(); }, QStringLiteral("the SMS code"));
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
            return account && account->playerName == newMember &&
                   selectedStack(tour)->viewControllers().size() == 1;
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

const TourRoad::Registration road(40, "registration", walkRegister);

} // namespace
