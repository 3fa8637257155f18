// The home tab: logged out, the carousel, the moving announcement line and the platform grid, one swipe, a
// category button, and a platform that asks for the login; logged in there as the demo member, the
// announcement button, a lobby, a typed platform's grid and a "_self" banner whose page gets the login.
// Starts logged in on the member centre (it logs out there first); ends logged in as the demo member on the
// home tab's first screen.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "app/view/BaseWebController.h"
#include "app/view/FullScreenWebController.h"
#include "home/view/GameController.h"
#include "home/view/GameWebController.h"
#include "home/view/HomeController.h"
#include "home/view/HomeFooterCell.h"
#include "home/view/HomeFooterController.h"
#include "home/view/HomeHeaderNotice.h"
#include "home/view/HomeHeaderView.h"
#include "home/view/NoticeController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <QAbstractButton>
#include <QTest>

namespace {

HomeController *homeScreen(kit::NavigationController *stack) {
    // value(0) gives null on an empty stack instead of indexing past its end, so an empty stack
    // and a different first screen both throw.
    auto *home = qobject_cast<HomeController *>(stack->viewControllers().value(0));
    if (!home)
        throw TourFailure("the home tab does not start with the home page");
    return home;
}

void waitForHomePage(TourDriver &tour, HomeController *home) {
    // The page counts as loaded once the first category button exists and both the banner list and
    // the moving announcement line have at least one item.
    tour.find(QStringLiteral("homeCategoryBtn0"));
    tour.waitFor([&] { return !home->headerView()->items().isEmpty(); }, QStringLiteral("the banners"));
    tour.waitFor([&] { return !home->headerView()->noticeView()->items().isEmpty(); },
                 QStringLiteral("the announcements"));
}

template <typename Screen>
Screen *waitForTop(TourDriver &tour, kit::NavigationController *stack, const char *what) {
    Screen *screen = nullptr;
    // The cast decides the match, so a subclass of Screen matches too, and the matched screen is
    // kept for the caller.
    tour.waitFor([&] { return (screen = qobject_cast<Screen *>(stack->topViewController())) != nullptr; },
                 QString::fromLatin1(what));
    return screen;
}

void backToHome(TourDriver &tour, kit::NavigationController *stack) {
    // Pops without animation, then waits until only the home page is left.
    stack->popToRootViewControllerAnimated(false);
    tour.waitFor([&] { return stack->viewControllers().size() == 1; }, QStringLiteral("the home page again"));
}

// The grid's tile of a platform, after its category's button has scrolled the grid to it.
void tapPlatform(TourDriver &tour, HomeController *home, int category, qint64 platform) {
    tour.click(QStringLiteral("homeCategoryBtn%1").arg(category));
    HomeFooterCell *tile = nullptr;
    tour.waitFor(
        [&] {
            // The cell's item id is compared, not its title; the last visible match of a poll
            // wins, and a tile once found stays set.
            for (auto *cell : home->footerController()->collectView()->findChildren<HomeFooterCell *>())
                if (cell->isVisible() && cell->item() && cell->item()->id == platform)
                    tile = cell;
            return tile != nullptr;
        },
        QStringLiteral("the tile of platform %1").arg(platform));
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
}

void swipeBanners(TourDriver &tour, HomeController *home) {
    kit::CollectionView *pages = home->headerView()->collectView();
    const int before = home->headerView()->currentItem();
    QWidget *viewport = pages->viewport();
    // From 40 px inside the right edge to 40 px from the left, at height 90; move i of 12 is at
    // from + (to − from) × i / 12, so on a 400 px viewport move 6 is at (360 − 320 × 6 / 12, 90) =
    // (200, 90).
    const QPoint from(viewport->width() - 40, 90);
    const QPoint to(40, 90);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 12; ++i) {
        const QPointF offset = pages->contentOffset();
        QTest::mouseMove(viewport, from + (to - from) * i / 12, 16);
        // Each step waits until the carousel has moved or stopped dragging, so no move is sent
        // before the last one has been taken.
        tour.waitFor([&] { return pages->contentOffset() != offset || !pages->isDragging(); },
                     QStringLiteral("the carousel to follow the finger"));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to, 16);
    // Only once dragging and deceleration are both over is the current item read.
    tour.waitFor([&] { return !pages->isDragging() && !pages->isDecelerating(); },
                 QStringLiteral("the carousel to settle"));
    // A fast finger may fling the carousel on by more than one page.
    tour.waitFor([&] { return home->headerView()->currentItem() > before; },
                 QStringLiteral("a later banner"));
}

void logOut(TourDriver &tour) {
    // The tab is opened even when already logged out, so walkHome always goes on from the member
    // centre.
    tour.openTab(4);
    if (!UserAccount::load())
        return;
    tour.click(QStringLiteral("footerView"));
    tour.waitFor([] { return !UserAccount::load(); }, QStringLiteral("the logout"));
    tour.settle(2500); // the server's toast leaves
}

void walkHomeLoggedOut(TourDriver &tour, kit::NavigationController *stack, HomeController *home) {
    waitForHomePage(tour, home);
    tour.settle(1500);
    tour.shot(QStringLiteral("home-logged-out"));

    swipeBanners(tour, home);
    tour.settle(500);
    tour.shot(QStringLiteral("home-banner-swiped"));

    tour.click(QStringLiteral("homeCategoryBtn1"));
    tour.settle(1000);
    tour.shot(QStringLiteral("home-second-category"));

    // Platform 1 of category 0 while logged out: it must lead to a screen with a login button,
    // which walkHomeLoggedIn then fills in.
    tapPlatform(tour, home, 0, 1);
    waitForTop<kit::ViewController>(tour, stack, "the login screen");
    tour.find(QStringLiteral("loginBtn"));
    tour.settle(500);
    tour.shot(QStringLiteral("home-platform-asks-for-login"));
}

void walkHomeLoggedIn(TourDriver &tour, kit::NavigationController *stack, HomeController *home) {
    // Types into the login screen that walkHomeLoggedOut left on top.
    tour.type(QStringLiteral("userTextField"), QStringLiteral("demo"));
    tour.type(QStringLiteral("pwdTextField"), QStringLiteral("demo1234"));
    tour.click(QStringLiteral("loginBtn"));
    tour.waitFor([] { return UserAccount::load().has_value(); }, QStringLiteral("the login to succeed"));
    // A successful login pops the login screen, leaving the home page alone on the stack.
    tour.waitFor([&] { return stack->viewControllers().size() == 1; }, QStringLiteral("the home page again"));
    QAbstractButton *notice = nullptr;
    tour.waitFor(
        [&] {
            // Found again on each poll and recognised by its accessible name, so the wait ends
            // only once the right item shows the announcement button after the login.
            auto *button = qobject_cast<QAbstractButton *>(tour.find(QStringLiteral("navigationRightItem0")));
            notice = button && button->accessibleName() == QStringLiteral("公告") ? button : nullptr;
            return notice != nullptr;
        },
        QStringLiteral("the announcement button"));
    tour.settle(500);
    QTest::mouseClick(notice, Qt::LeftButton, Qt::NoModifier, notice->rect().center());
    waitForTop<NoticeController>(tour, stack, "the announcement list");
    tour.settle(1000);
    tour.shot(QStringLiteral("home-announcements"));
    backToHome(tour, stack);

    // The same platform logged in now opens its lobby page, and platform 2 of category 1 opens a
    // game grid.
    tapPlatform(tour, home, 0, 1);
    waitForTop<GameWebController>(tour, stack, "the lobby page");
    tour.settle(3000);
    tour.shot(QStringLiteral("home-lobby"));
    backToHome(tour, stack);

    tapPlatform(tour, home, 1, 2);
    waitForTop<GameController>(tour, stack, "the platform's game grid");
    tour.settle(2500);
    tour.shot(QStringLiteral("home-platform-grid"));
    backToHome(tour, stack);
}

// The banner with a route in its address: its page shows the login it was handed.
void walkSelfBanner(TourDriver &tour, kit::NavigationController *stack, HomeController *home) {
    HomeHeaderView *header = home->headerView();
    tour.waitFor([&] { return !header->items().isEmpty(); }, QStringLiteral("the banners"));
    const QList<HomeBannerModel> banners = header->items();
    int index = -1;
    // The last banner that opens in place and whose link holds a "#/" route is the one taken.
    for (int i = 0; i < banners.size(); ++i)
        if (banners.at(i).target == QStringLiteral("_self") &&
            banners.at(i).link.contains(QStringLiteral("#/")))
            index = i;
    if (index < 0)
        throw TourFailure("no \"_self\" banner with a route");
    // Each appearance reloads the banners, which shows the first one again: page on once that has happened.
    const int middle = int(banners.size()) * HomeHeaderView::loopTimes / 2;
    tour.waitFor([&] { return header->currentItem() == middle; }, QStringLiteral("the reloaded banners"));
    tour.settle(1000);
    header->setFocus();
    // Right-arrow presses move the carousel one item at a time until its position, taken modulo
    // the banner count, is the chosen banner.
    while (header->currentItem() % banners.size() != index)
        QTest::keyClick(header, Qt::Key_Right);
    tour.waitFor(
        [&] {
            kit::CollectionView *pages = header->collectView();
            // Exactly on the page: an offset of currentItem × viewport width, with that item's
            // cell laid out.
            return pages->contentOffset().x() == qreal(header->currentItem()) * pages->viewport()->width() &&
                   pages->cellForItem({0, header->currentItem()}) != nullptr;
        },
        QStringLiteral("the banner with a route"));
    tour.settle(500);
    // The cell is looked up again after the wait, as the carousel has just scrolled.
    QWidget *cell = header->collectView()->cellForItem({0, header->currentItem()});
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    auto *page = waitForTop<FullScreenWebController>(tour, stack, "the banner's page");
    // The page must carry the banner's link unchanged; the failure names the address, the carousel
    // item and the banner index.
    if (page->urlStr() != banners.at(index).link)
        throw TourFailure(QStringLiteral("the banner opened %1 (item %2, banner %3)")
                              .arg(page->urlStr())
                              .arg(header->currentItem())
                              .arg(index)
                              .toStdString());
    tour.settle(3000);
    tour.shot(QStringLiteral("home-banner-page"));
    backToHome(tour, stack);
    tour.settle(500);
}

void walkHome(TourDriver &tour) {
    // Logging out first makes the logged-out walk valid whichever road ran before; the three walks
    // then share the one stack and home page, in this order.
    logOut(tour);
    kit::NavigationController *stack = tour.openStack(0);
    stack->popToRootViewControllerAnimated(false);
    HomeController *home = homeScreen(stack);
    walkHomeLoggedOut(tour, stack, home);
    walkHomeLoggedIn(tour, stack, home);
    walkSelfBanner(tour, stack, home);
}

const TourRoad::Registration road(50, "home", walkHome);

} // namespace
