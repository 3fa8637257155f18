// Login: the deposit tab asks a logged-out player to log in first; after logging in it opens. Ends logged in
// on the deposit tab.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "platform/ui/TabBarController.h"

namespace {

void walkLogin(TourDriver &tour) {
    tour.click(QStringLiteral("tab0"));
    tour.click(QStringLiteral("tab2"));
    tour.find(QStringLiteral("loginBtn"));
    if (tour.tabBar()->selectedIndex() == 2)
        throw TourFailure("the deposit tab opened while logged out");
    tour.settle(500);
    tour.shot(QStringLiteral("deposit-asks-for-login"));

    tour.type(QStringLiteral("userTextField"), QStringLiteral("demo"));
    tour.type(QStringLiteral("pwdTextField"), QStringLiteral("demo1234"));
    tour.shot(QStringLiteral("login-filled"));
    tour.click(QStringLiteral("loginBtn"));
    tour.waitFor([] { return UserAccount::load().has_value(); }, QStringLiteral("the login to succeed"));
    tour.settle(400);
    tour.shot(QStringLiteral("logged-in"));

    tour.openTab(2);
    tour.settle(2000);
    tour.shot(QStringLiteral("deposit"));
}

const TourRoad::Registration road(20, "login", walkLogin);

} // namespace
