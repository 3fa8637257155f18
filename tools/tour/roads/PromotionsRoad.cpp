// The promotions tab: browsing and opening a card while logged out, where "申请" asks for the login (ends
// back on the tab, still logged out); and, once logged in, an application accepted and a second one refused.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/view/ProgressHUD.h"

#include <QApplication>

namespace {
// The toast that the server's answer brought up.
void waitForToast(TourDriver &tour, const QString &text) {
    tour.waitFor(
        [&] {
            for (QWidget *window : QApplication::topLevelWidgets())
                for (ProgressHUD *hud : window->findChildren<ProgressHUD *>())
                    if (!hud->isWaitOverlay() && hud->text() == text)
                        return true;
            return false;
        },
        QStringLiteral("the toast \"%1\"").arg(text));
}

void openFirstCard(TourDriver &tour) {
    tour.click(QStringLiteral("arrowBtn"));
    tour.find(QStringLiteral("applyBtn"));
    // The details load and are measured before the card takes its full height.
    tour.settle(2500);
}

void walkPromotionsLoggedOut(TourDriver &tour) {
    tour.click(QStringLiteral("tab1"));
    tour.find(QStringLiteral("discountsHeaderBtn1"));
    tour.settle(1000);
    tour.shot(QStringLiteral("promotions"));

    tour.click(QStringLiteral("discountsHeaderBtn1"));
    tour.settle(1000);
    tour.shot(QStringLiteral("promotions-second-category"));

    openFirstCard(tour);
    tour.shot(QStringLiteral("promotions-card-open"));

    tour.click(QStringLiteral("applyBtn"));
    tour.find(QStringLiteral("loginBtn"));
    tour.settle(500);
    tour.shot(QStringLiteral("promotions-apply-asks-for-login"));
    tour.click(QStringLiteral("navigationBarBack"));
    tour.find(QStringLiteral("discountsHeaderBtn1"));
}

void walkPromotionsApplying(TourDriver &tour) {
    tour.click(QStringLiteral("tab1"));
    tour.find(QStringLiteral("applyBtn"));
    tour.settle(500);
    tour.click(QStringLiteral("applyBtn"));
    waitForToast(tour, QStringLiteral("申请成功，请等待审核"));
    tour.shot(QStringLiteral("promotions-applied"));

    tour.click(QStringLiteral("applyBtn"));
    waitForToast(tour, QStringLiteral("您已申请过该优惠"));
    tour.shot(QStringLiteral("promotions-applied-again"));
}

const TourRoad::Registration loggedOut(15, "promotions logged out", walkPromotionsLoggedOut);
const TourRoad::Registration applying(25, "promotions applying", walkPromotionsApplying);

} // namespace
