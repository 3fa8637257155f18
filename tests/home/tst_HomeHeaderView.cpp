// The home page's banner carousel and announcement line, driven as a finger and a timer would.
#include "support/KitGestures.h"
#include "support/TestEnvironment.h"

#include "home/view/HomeHeaderCell.h"
#include "home/view/HomeHeaderNotice.h"
#include "home/view/HomeHeaderView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"
#include "shell/AppImages.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Builds `count` banners whose id equals their index (0 to count-1), titled "banner i". The ids
// are what `shownBanner` and `tapped` compare, so banner i at item n is expected to be n % count.
// A count of 0 gives an empty list.
QList<HomeBannerModel> banners(int count) {
    QList<HomeBannerModel> list;
    for (int i = 0; i < count; ++i) {
        HomeBannerModel banner;
        banner.id = i;
        banner.title = u"banner %1"_s.arg(i);
        list.append(banner);
    }
    return list;
}

// A phone-wide header with the taps it hands over.
struct Carousel {
    // The header under test; as a member it lives exactly as long as the `Carousel` whose `this`
    // its click callback captures.
    HomeHeaderView view;
    // The ids handed to the click callback, in order. The tap tests compare the whole list, so a
    // doubled callback would show as two entries.
    QList<qint64> tapped;

    // At 375 wide one page is 375 points, so a resting content offset is item × 375. The click
    // callback is set before any items exist.
    explicit Carousel(int count) {
        view.resize(375, 225);
        view.setItemClicked([this](const HomeBannerModel &banner) { tapped.append(banner.id); });
        view.show();
        show(count);
    }
    // Replaces the banners and reloads. It is used both at construction and mid-test to swap a
    // full list for an empty one and back.
    void show(int count) {
        view.setItems(banners(count));
        view.reload();
    }
    kit::CollectionView *pages() const { return view.collectView(); }
    // The banner of the page shown, by what its cell shows.
    qint64 shownBanner() const {
        const int x = int(pages()->contentOffset().x());
        for (kit::CollectionViewCell *cell : pages()->visibleCells())
            if (cell->mapTo(pages()->viewport(), QPoint(0, 0)).x() == 0 && x % 375 == 0)
                return static_cast<HomeHeaderCell *>(cell)->item()->id;
        // Returned while between pages and when there are no cells, as with an empty list.
        return -1;
    }
    // Polls until the drag and its deceleration are both over, so the following checks see the
    // settled page rather than one mid-flight.
    void waitForRest() const { QTRY_VERIFY(!pages()->isDragging() && !pages()->isDecelerating()); }
};
} // namespace

class tst_HomeHeaderView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Animations are turned off, so scrolls and key paging land at once; the keyboard test
    // compares right after each key press for that reason.
    void initTestCase() {
        TestEnvironment::init();
        kit::Animations::setEnabled(false);
        registerAppImages();
    }

    void startsOnTheMiddleCopysFirstBanner_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        // Ten banners make 50000 × 375 = 18,750,000 points of content, past Qt's QWIDGETSIZE_MAX
        // of 16,777,215. The start offset of 9,375,000 must still come out exact.
        QTest::newRow("ten: longer than a widget may be") << 10;
    }
    // With 3 banners there are 3 × loopTimes items, and the carousel starts on the middle one,
    // whose banner is item % 3 = 0. The later checks put that middle item at 7500, giving
    // loopTimes 5000, 15000 items and an offset of 7500 × 375 = 2,812,500.
    void startsOnTheMiddleCopysFirstBanner() {
        QFETCH(int, count);
        Carousel carousel(count);
        QCOMPARE(carousel.pages()->numberOfItems(0), count * HomeHeaderView::loopTimes);
        QCOMPARE(carousel.view.currentItem(), count * HomeHeaderView::loopTimes / 2);
        QCOMPARE(carousel.pages()->contentOffset().x(), qreal(count) * HomeHeaderView::loopTimes / 2 * 375);
        QCOMPARE(carousel.shownBanner(), 0);
        QCOMPARE(carousel.view.pageControl()->numberOfPages(), count);
        QCOMPARE(carousel.view.pageControl()->currentPage(), 0);
    }

    // A left-to-right drag goes back one page, from item 7500 to 7499. Since 7499 % 3 = 2, this
    // shows the last banner and lights the last dot.
    void swipingBackShowsTheLastBannerAndItsDot() {
        Carousel carousel(3);
        // Twelve move steps make this a drag rather than a tap.
        KitGestures::drag(carousel.pages(), QPoint(40, 90), QPoint(330, 90), 12);
        carousel.waitForRest();
        QTRY_COMPARE(carousel.view.currentItem(), 7499);
        QCOMPARE(carousel.shownBanner(), 2);
        QCOMPARE(carousel.view.pageControl()->currentPage(), 2);
    }

    // With one banner a forward swipe still moves one item, from 2500 to 2501, but every item is
    // banner 0 and there is one dot.
    void oneBannerSwipesToItselfAgain() {
        Carousel carousel(1);
        KitGestures::drag(carousel.pages(), QPoint(330, 90), QPoint(40, 90), 12);
        carousel.waitForRest();
        QTRY_COMPARE(carousel.view.currentItem(), 2501);
        QCOMPARE(carousel.shownBanner(), 0);
        QCOMPARE(carousel.view.pageControl()->currentPage(), 0);
    }

    // A press and release in place is a tap, on whichever copy is shown.
    void tappingAnyCopyHandsOverItsBanner_data() {
        // Each row gives an item to scroll to and the banner expected from it: 7501 % 3 = 1, 1 % 3
        // = 1 and 14999 % 3 = 2. Items 1 and 14999 sit near both ends of the 15000 copies.
        QTest::addColumn<int>("item");
        QTest::addColumn<qint64>("banner");
        QTest::newRow("middle copy") << 7501 << qint64(1);
        QTest::newRow("first copy") << 1 << qint64(1);
        QTest::newRow("last copy") << 14999 << qint64(2);
    }
    void tappingAnyCopyHandsOverItsBanner() {
        QFETCH(int, item);
        QFETCH(qint64, banner);
        Carousel carousel(3);
        // Scrolling without animation puts the item at the viewport's left edge, so its cell
        // exists right away for the lookup below.
        carousel.pages()->scrollToItem(kit::IndexPath::forItem(item, 0),
                                       kit::CollectionView::ScrollPosition::Left, false);
        kit::CollectionViewCell *cell = carousel.pages()->cellForItem({0, item});
        QVERIFY(cell);
        // The point is in the cell's own coordinates, well inside its 375 × 225 page.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(180, 90));
        QCOMPARE(carousel.tapped, QList<qint64>{banner});
    }

    // Right moves to item 7501 (banner 1). Two presses of Left then go to 7499, whose banner is
    // 7499 % 3 = 2, showing that paging back past the start copy wraps to the last banner.
    void arrowKeysPageTheFocusedCarousel() {
        Carousel carousel(3);
        carousel.view.setFocus();
        QTest::keyClick(&carousel.view, Qt::Key_Right);
        QCOMPARE(carousel.view.currentItem(), 7501);
        QCOMPARE(carousel.view.pageControl()->currentPage(), 1);
        QTest::keyClick(&carousel.view, Qt::Key_Left);
        QTest::keyClick(&carousel.view, Qt::Key_Left);
        QCOMPARE(carousel.shownBanner(), 2);
        QCOMPARE(carousel.view.pageControl()->currentPage(), 2);
    }

    // The cell's accessible name is its banner's title, and the press action reaches the same
    // click callback as a finger tap.
    void bannersArePressedByTheirTitles() {
        Carousel carousel(3);
        QTest::keyClick(&carousel.view, Qt::Key_Right);
        QAccessibleInterface *banner = QAccessible::queryAccessibleInterface(
            carousel.pages()->cellForItem({0, carousel.view.currentItem()}));
        QCOMPARE(banner->text(QAccessible::Name), u"banner 1"_s);
        banner->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(carousel.tapped, QList<qint64>{1});
    }

    // The choice left open: an empty list empties the carousel and its dots; nothing asks for a banner.
    void anEmptyListAfterAFullOneEmptiesTheCarousel() {
        Carousel carousel(3);
        carousel.show(0);
        QCOMPARE(carousel.pages()->numberOfItems(0), 0);
        QVERIFY(carousel.pages()->visibleCells().isEmpty());
        QCOMPARE(carousel.view.pageControl()->numberOfPages(), 0);
        QTest::mouseClick(carousel.pages()->viewport(), Qt::LeftButton, {}, QPoint(180, 90));
        QTest::keyClick(&carousel.view, Qt::Key_Right);
        QVERIFY(carousel.tapped.isEmpty());
        carousel.show(2);
        QCOMPARE(carousel.shownBanner(), 0);
        QCOMPARE(carousel.view.pageControl()->numberOfPages(), 2);
    }

    // A 100-point text in a 200-point box: it enters at the box's right edge, leaves at -100 after 300
    // ticks and enters again on the next one.
    void noticeLineTicksFromRightToLeft() {
        HomeHeaderNotice notice;
        // Sized so the text box comes to 200 wide, which the first check confirms; the label gets
        // a fixed width of 100 before the text is set.
        notice.resize(200 + 12 + 3 * 15, 45);
        notice.lbl()->setFixedWidth(100);
        notice.setText(u"维护通知"_s);
        notice.show();
        QCOMPARE(notice.lblBack()->width(), 200);
        QCOMPARE(notice.lbl()->x(), 200);
        // Each tick moves the label 1 to the left: 200 ticks take it from 200 to 0, and 100 more
        // take it to -100, its own width past the box's left edge.
        for (int i = 0; i < 200; ++i)
            notice.tick();
        QCOMPARE(notice.lbl()->x(), 0);
        for (int i = 0; i < 100; ++i)
            notice.tick();
        QCOMPARE(notice.lbl()->x(), -100);
        notice.tick();
        QCOMPARE(notice.lbl()->x(), 200);
        notice.tick();
        QCOMPARE(notice.lbl()->x(), 199);
        // A new text starts again from the right edge.
        notice.setText(u"新公告"_s);
        QCOMPARE(notice.lbl()->x(), 200);
    }

    // The text does not move until `start`, which moves it 1 at once and then once per 30 ms
    // precise timer tick.
    void noticeLineMovesOnlyWhileRunning() {
        HomeHeaderNotice notice;
        notice.resize(375, 45);
        notice.setText(u"公告"_s);
        notice.show();
        QVERIFY(!notice.isRunning());
        QCOMPARE(notice.timer()->interval(), 30);
        QCOMPARE(notice.timer()->timerType(), Qt::PreciseTimer);
        const int start = notice.lbl()->x();
        notice.start();
        QCOMPARE(notice.lbl()->x(), start - 1); // at once, then every 30 ms
        // Reaching below start - 2 needs at least two timer ticks after the immediate step.
        QTRY_VERIFY(notice.lbl()->x() < start - 2);
        notice.pause();
        QVERIFY(!notice.isRunning());
        // Only the timer moves the text: stopped, nothing is left to move it.
        const int paused = notice.lbl()->x();
        QVERIFY(!notice.timer()->isActive());
        // Delivers any timer event still queued, so an unchanged position shows that `pause` left
        // nothing to fire.
        QCoreApplication::processEvents();
        QCOMPARE(notice.lbl()->x(), paused);
    }
};

QTEST_MAIN(tst_HomeHeaderView)
#include "tst_HomeHeaderView.moc"
