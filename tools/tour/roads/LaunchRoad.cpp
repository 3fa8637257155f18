// Launch and the tabs a logged-out player can open: the home page, promotions, the service chat and the
// member centre. Ends on the member centre tab.
#include "TourDriver.h"
#include "TourRoad.h"

namespace {

void walkLaunchAndTabs(TourDriver &tour) {
    tour.find(QStringLiteral("tab0"));
    tour.settle(1500);
    tour.shot(QStringLiteral("home"));

    const std::pair<int, const char *> plainTabs[] = {{1, "discounts"}, {3, "service-chat"}, {4, "mine"}};
    for (const auto &[index, name] : plainTabs) {
        tour.openTab(index);
        tour.settle(index == 3 ? 3000 : 1500);
        tour.shot(QString::fromLatin1(name));
    }
}

const TourRoad::Registration road(10, "launch and tabs", walkLaunchAndTabs);

} // namespace
