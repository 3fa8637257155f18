// The account history from the member centre: the first type for today, the type sheet, the game type with
// the date panel on its end side, the platform list, and one platform's game records with their totals.
// Starts and ends on the member centre's root with the demo member logged in.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/view/form/DatePanel.h"
#include "history/view/AccountHistoryDateTextField.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QAbstractButton>

namespace {

kit::TableView *table(TourDriver &tour, const char *objectName) {
    auto *found = qobject_cast<kit::TableView *>(tour.find(QString::fromLatin1(objectName)));
    if (!found)
        throw TourFailure(std::string(objectName) + " is not a table");
    return found;
}

void waitForRows(TourDriver &tour, const char *objectName, int rows) {
    tour.waitFor([&] { return table(tour, objectName)->numberOfRows(0) == rows; },
                 QStringLiteral("%1 to hold %2 rows").arg(QString::fromLatin1(objectName)).arg(rows));
}

// A tap on a row of a sheet; the sheet closes with it.
void pickRow(TourDriver &tour, const char *sheet, int row) {
    table(tour, sheet)->selectRow(kit::IndexPath::forRow(row, 0));
    tour.settle(300);
}

void walkAccountHistory(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    tour.settle(2500); // the login's toast leaves; it takes the taps while it shows
    tour.click(QStringLiteral("MineBodyAccountHistory"));
    tour.waitFor([&] { return tour.stackDepth() == 2; }, QStringLiteral("the history to open"));
    waitForRows(tour, "mainTableView", 1);
    tour.settle(2500); // toasts of the road before leave
    tour.shot(QStringLiteral("history-cashback-today"));

    tour.click(QStringLiteral("typeBtn"));
    waitForRows(tour, "typeTableView", 6);
    tour.settle(300);
    tour.shot(QStringLiteral("history-type-sheet"));
    pickRow(tour, "typeTableView", 5);
    waitForRows(tour, "mainTableView", 2);

    auto *dates = qobject_cast<AccountHistoryDateTextField *>(tour.find(QStringLiteral("dateTextField")));
    if (!dates)
        throw TourFailure("the date field is missing");
    tour.click(QStringLiteral("dateTextField"));
    tour.waitFor([&] { return dates->datePanel()->isVisible(); }, QStringLiteral("the date panel"));
    dates->datePanel()->editEnd();
    tour.settle(500);
    tour.shot(QStringLiteral("history-date-panel-end"));
    dates->datePanel()->cancel();
    tour.settle(300);

    tour.click(QStringLiteral("selectPlatformBtn"));
    waitForRows(tour, "platformTableView", 8);
    tour.settle(300);
    tour.shot(QStringLiteral("history-platforms"));
    pickRow(tour, "platformTableView", 2); // PT, after "全部" and AG
    waitForRows(tour, "gameTableView", 2);
    waitForRows(tour, "mainTableView", 2);
    tour.settle(300);
    tour.shot(QStringLiteral("history-game-totals"));

    // Back at the member centre's root (the pushed screen hides the tab bar), still logged in as the demo
    // member.
    tour.selectedStack()->popToRootViewControllerAnimated(false);
    tour.waitFor([&] { return tour.stackDepth() == 1; }, QStringLiteral("the member centre to come back"));
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
}

const TourRoad::Registration road(140, "account history", walkAccountHistory);

} // namespace
