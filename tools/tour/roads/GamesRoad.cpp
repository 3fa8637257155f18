// The game grid, the game page, the announcement list and the side menu, entered from the home page: a
// typed platform's grid and a second type, a game in its page, full screen and back; the announcements and
// a second category; the side menu logged in with one of its pages, then logged out. Starts logged in;
// ends logged out on the home page.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "app/view/FullScreenWebController.h"
#include "home/view/GameController.h"
#include "home/view/GameWebController.h"
#include "home/view/MenuController.h"
#include "home/view/NoticeController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/web/WebView.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Polls through the driver until the stack holds exactly `depth` screens: 1 is the home page, 2 a
// screen pushed on it, 3 one pushed on that.
void waitForDepth(TourDriver &tour, kit::NavigationController *stack, int depth) {
    tour.waitFor([&] { return stack->viewControllers().size() == depth; },
                 QStringLiteral("%1 screens on the home tab").arg(depth));
}

// The count only matters once the grid's refresh header exists and has stopped refreshing, so the
// previous type's count does not end the wait while a new list loads; only section 0 is counted.
void waitForGames(TourDriver &tour, GameController *grid, int count) {
    tour.waitFor(
        [&] {
            kit::RefreshHeader *refresh = grid->collectionView()->refreshHeader();
            return refresh && !refresh->isRefreshing() && grid->collectionView()->numberOfItems(0) == count;
        },
        QStringLiteral("%1 games in the grid").arg(count));
}

// The platform's tile on the home page, by its name.
void tapPlatform(TourDriver &tour, const QString &name) {
    kit::CollectionViewCell *tile = nullptr;
    tour.waitFor(
        [&] {
            // The grid named homePlatformGrid is looked up again on every poll, and the first
            // visible cell whose accessible name matches is kept; the assignment inside the return
            // both records the tile and ends the wait.
            for (auto *cell :
                 tour.find(QStringLiteral("homePlatformGrid"))->findChildren<kit::CollectionViewCell *>())
                if (cell->isVisible() && cell->accessibleName() == name)
                    return (tile = cell) != nullptr;
            return false;
        },
        QStringLiteral("the platform %1 on the home page").arg(name));
    // The tap lands at the centre of the tile's own rectangle, as a person's finger would.
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
}

void walkGames(TourDriver &tour) {
    // A missing stored account fails the road at once rather than at some later screen.
    if (!UserAccount::load())
        throw TourFailure("the game road starts logged in");
    kit::NavigationController *stack = tour.openStack(0);
    // Without animation, so the walk starts from the home page at depth 1 whatever an earlier road
    // left pushed; every depth checked below counts from there.
    stack->popToRootViewControllerAnimated(false);
    tour.click(QStringLiteral("homeCategoryBtn1")); // 电子游艺
    tapPlatform(tour, QStringLiteral("PT电子"));
    waitForDepth(tour, stack, 2);
    auto *grid = qobject_cast<GameController *>(stack->topViewController());
    // Any other top screen casts to null and fails the road here instead of at the game count.
    if (!grid)
        throw TourFailure("PT电子 opened no game grid");
    // 50 games for the first type, then 8 after the second type's button; any other count keeps
    // the wait polling.
    waitForGames(tour, grid, 50);
    tour.settle(1500);
    tour.shot(QStringLiteral("games"));

    tour.click(QStringLiteral("gameTypeBtn1"));
    waitForGames(tour, grid, 8);
    tour.settle(1500);
    tour.shot(QStringLiteral("games-second-type"));

    // A tile of the grid pushes the game page, so the stack grows from 2 to 3.
    tour.click(QStringLiteral("gameBodyCell"));
    waitForDepth(tour, stack, 3);
    auto *page = qobject_cast<GameWebController *>(stack->topViewController());
    if (!page)
        throw TourFailure("a tile opened no game page");
    // Only the path of the web view's address is compared, so host and query do not matter; 30000
    // ms is allowed because the game can take that long to load.
    tour.waitFor([&] { return page->webView()->url().path().startsWith(QStringLiteral("/game/play/")); },
                 QStringLiteral("the game to load"), 30000);
    tour.settle(2500);
    tour.shot(QStringLiteral("game-page"));

    tour.click(QStringLiteral("fullScreenItem"));
    tour.settle(500);
    tour.shot(QStringLiteral("game-full-screen"));
    // exitBtn leaves full screen first; then each back press pops one screen, from 3 to 2 to 1,
    // with each depth checked.
    tour.click(QStringLiteral("exitBtn"));
    tour.click(QStringLiteral("navigationBarBack"));
    waitForDepth(tour, stack, 2);
    tour.click(QStringLiteral("navigationBarBack"));
    waitForDepth(tour, stack, 1);
}

void openMenu(TourDriver &tour, kit::NavigationController *stack) {
    tour.click(QStringLiteral("navigationLeftItem0"));
    // find() waits for the close strip, which shows that the menu is up before its controller is
    // looked up.
    tour.find(QStringLiteral("closeStrip"));
    // The menu is presented over the stack's first screen rather than pushed, so it is found as
    // that screen's presented controller.
    auto *menu = qobject_cast<MenuController *>(stack->viewControllers().first()->presentedViewController());
    if (!menu)
        throw TourFailure("the menu button opened no side menu");
    tour.settle(800);
}

void logOut(TourDriver &tour) {
    // Already logged out: nothing to do, and the current tab is left as it is.
    if (!UserAccount::load())
        return;
    tour.openTab(4);
    tour.click(QStringLiteral("footerView"));
    tour.waitFor([] { return !UserAccount::load(); }, QStringLiteral("the logout to finish"));
    tour.settle(2500); // the server's toast leaves
}

void walkSideMenu(TourDriver &tour) {
    kit::NavigationController *stack = tour.openStack(0);
    openMenu(tour, stack);
    // The name follows the login state at this moment, so the same call gives the right picture
    // either way.
    tour.shot(UserAccount::load() ? QStringLiteral("menu-logged-in") : QStringLiteral("menu-logged-out"));
    // Taken after the shot: a keyboard walk there closes the menu and opens a new one.
    auto *menu = qobject_cast<MenuController *>(stack->viewControllers().first()->presentedViewController());
    if (!menu)
        throw TourFailure("the side menu is not open after its shot");

    // "关于我们", a page of the main site.
    kit::TableViewCell *about = menu->tableView()->cellForRow(kit::IndexPath::forRow(1, 0));
    if (!about)
        throw TourFailure("the side menu has no second entry");
    QTest::mouseClick(about, Qt::LeftButton, Qt::NoModifier, about->rect().center());
    waitForDepth(tour, stack, 2);
    tour.settle(2500);
    tour.shot(QStringLiteral("menu-main-site-page"));
    tour.click(QStringLiteral("backBtn"));
    waitForDepth(tour, stack, 1);

    // logOut switches to tab 4, so the home tab's stack is fetched again before the menu is opened
    // logged out.
    logOut(tour);
    stack = tour.openStack(0);
    openMenu(tour, stack);
    tour.shot(QStringLiteral("menu-logged-out"));
    tour.click(QStringLiteral("closeStrip"));
    // Closed once the first screen presents nothing any more.
    tour.waitFor([&] { return !stack->viewControllers().first()->presentedViewController(); },
                 QStringLiteral("the side menu to close"));
}

void walkAnnouncements(TourDriver &tour) {
    kit::NavigationController *stack = tour.openStack(0);
    tour.click(QStringLiteral("navigationRightItem0")); // the announcements, shown while logged in
    waitForDepth(tour, stack, 2);
    if (!qobject_cast<NoticeController *>(stack->topViewController()))
        throw TourFailure("the announcement item opened no announcement list");
    tour.find(QStringLiteral("noticeHeaderBtn1"));
    tour.settle(800);
    tour.shot(QStringLiteral("announcements"));
    tour.click(QStringLiteral("noticeHeaderBtn1"));
    tour.settle(500);
    tour.shot(QStringLiteral("announcements-second-category"));
    tour.click(QStringLiteral("navigationBarBack"));
    waitForDepth(tour, stack, 1);
}

// walkAnnouncements needs the login that walkGames requires (its item is shown while logged in),
// while walkSideMenu logs out, so it is the walk that ends logged out.
const TourRoad::Registration games(60, "game grid and game page", walkGames);
const TourRoad::Registration notices(62, "announcement list", walkAnnouncements);
const TourRoad::Registration sideMenu(64, "side menu", walkSideMenu);

} // namespace
