// The withdrawal: the demo member's cards on the first and on the second page, a withdrawal with its
// success toast and the pending amount on the transfer screen; then a member without a card sees the row
// that leads to binding one. Ends with the demo member on the member centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "funds/view/WithdrawalBankCardContainer.h"
#include "funds/view/WithdrawalController.h"
#include "platform/ui/NavigationController.h"

#include <QTest>

namespace {

WithdrawalController *openWithdrawal(TourDriver &tour) {
    tour.click(QStringLiteral("MineBodyWithdrawal"));
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the withdrawal screen to open"));
    auto *screen = qobject_cast<WithdrawalController *>(tour.selectedStack()->topViewController());
    if (!screen)
        throw TourFailure("the withdrawal entry opened another screen");
    return screen;
}

void walkCardsAndWithdraw(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    WithdrawalController *screen = openWithdrawal(tour);
    WithdrawalBankCardContainer *cards = screen->bankCardContainer();
    tour.waitFor([&] { return cards->isVisible() && cards->items().size() >= 2; },
                 QStringLiteral("the bank cards"));
    tour.settle(2500);
    tour.shot(QStringLiteral("withdrawal-first-card"));

    QTest::keyClick(tour.find(QStringLiteral("bankCardStrip")), Qt::Key_Right);
    tour.waitFor([&] { return cards->selectedIndex() == 1; }, QStringLiteral("the second card"));
    tour.type(QStringLiteral("titleTextField"), QStringLiteral("500"));
    tour.settle(300);
    tour.shot(QStringLiteral("withdrawal-second-card"));

    tour.click(QStringLiteral("withdrawalBtn"));
    tour.waitFor([&] { return screen->isPopPending(); }, QStringLiteral("the withdrawal to be accepted"));
    tour.shot(QStringLiteral("withdrawal-success"));
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the withdrawal screen to close"));

    tour.click(QStringLiteral("MineBodyTransfer"));
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the transfer screen to open"));
    tour.settle(2500);
    tour.shot(QStringLiteral("withdrawal-pending-on-transfer"));
}

void walkWithoutCards(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("lihua"), QStringLiteral("lihua888"));
    openWithdrawal(tour);
    tour.find(QStringLiteral("bindBankCardView"));
    tour.settle(2500);
    tour.shot(QStringLiteral("withdrawal-bind-row"));
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
}

void walkWithdrawal(TourDriver &tour) {
    walkCardsAndWithdraw(tour);
    walkWithoutCards(tour);
}

const TourRoad::Registration road(130, "withdrawal", walkWithdrawal);

} // namespace
