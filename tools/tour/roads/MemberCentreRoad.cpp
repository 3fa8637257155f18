// The member centre: logged in (greeting, VIP lines, exact totals), the chat entry and back, the logout,
// the logged-out centre whose entries ask for the login, and a login there as another member whose totals
// appear without the first member's passing through. Ends logged in as that member on the member centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

QString labelText(TourDriver &tour, const char *objectName) {
    auto *label = qobject_cast<QLabel *>(tour.find(QString::fromLatin1(objectName)));
    if (!label)
        throw TourFailure(std::string(objectName) + " is not a label");
    return label->text();
}

QString buttonText(TourDriver &tour, const char *objectName) {
    auto *button = qobject_cast<QAbstractButton *>(tour.find(QString::fromLatin1(objectName)));
    return button ? button->text() : QString();
}

void waitForLabel(TourDriver &tour, const char *objectName, const QString &text) {
    tour.waitFor([&] { return labelText(tour, objectName) == text; },
                 QStringLiteral("%1 to read %2").arg(QString::fromLatin1(objectName), text));
}

void walkLoggedIn(TourDriver &tour) {
    tour.openTab(4);
    waitForLabel(tour, "titleLbl", QStringLiteral("您好,demo"));
    waitForLabel(tour, "primaryAmountValueLbl", QStringLiteral("￥1288.50"));
    waitForLabel(tour, "levelLbl", QStringLiteral("普通会员 - VIP1"));
    tour.settle(2500); // the toasts of the road before leave
    tour.shot(QStringLiteral("mine-logged-in"));

    tour.click(QStringLiteral("MineBodyService"));
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the chat page to open"));
    tour.settle(2500);
    tour.shot(QStringLiteral("mine-chat"));
    tour.click(QStringLiteral("backBtn"));
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the member centre to come back"));
}

void walkLoggedOut(TourDriver &tour) {
    tour.click(QStringLiteral("footerView"));
    tour.waitFor([&] { return buttonText(tour, "footerView") == QStringLiteral("登录"); },
                 QStringLiteral("the logout to finish"));
    if (UserAccount::load())
        throw TourFailure("the member is still logged in after the logout");
    waitForLabel(tour, "primaryAmountValueLbl", QStringLiteral("￥0.00"));
    tour.settle(2500); // the server's toast leaves
    tour.shot(QStringLiteral("mine-logged-out"));

    tour.click(QStringLiteral("MineBodyWithdrawal"));
    tour.find(QStringLiteral("loginBtn"));
    tour.settle(500);
    tour.shot(QStringLiteral("mine-entry-asks-for-login"));
}

void walkSecondMember(TourDriver &tour) {
    tour.type(QStringLiteral("userTextField"), QStringLiteral("lihua"));
    tour.type(QStringLiteral("pwdTextField"), QStringLiteral("lihua888"));
    tour.click(QStringLiteral("loginBtn"));
    // Until the new member's totals arrive, nothing of the first member may show.
    tour.waitFor(
        [&] {
            if (tour.stackDepth() != 1)
                return false;
            const QString total = labelText(tour, "primaryAmountValueLbl");
            if (total == QStringLiteral("￥1288.50") ||
                labelText(tour, "titleLbl") == QStringLiteral("您好,demo"))
                throw TourFailure("the first member's values showed for the second member");
            return total == QStringLiteral("￥1234567.89");
        },
        QStringLiteral("the second member's totals"));
    waitForLabel(tour, "levelLbl", QStringLiteral("黄金会员 - VIP5"));
    tour.settle(2500);
    tour.shot(QStringLiteral("mine-second-member"));
}

void walkMemberCentre(TourDriver &tour) {
    walkLoggedIn(tour);
    walkLoggedOut(tour);
    walkSecondMember(tour);
}

const TourRoad::Registration road(30, "member centre", walkMemberCentre);

} // namespace
