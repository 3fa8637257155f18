// The home page's platform grid: the category strip beside the platforms, driven as a finger would.
#include "support/KitGestures.h"
#include "support/TestEnvironment.h"

#include "home/view/HomeFooterBtn.h"
#include "home/view/HomeFooterCell.h"
#include "home/view/HomeFooterController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/CollectionView.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {
using Sections = HomeFooterController::Sections;

// Categories "c0", "c1"... (names and codes) with that many platforms each, numbered on from 1 across
// categories; `numbers` gives each place's category number when it is not its place.
Sections categories(const QList<int> &platforms, const QList<int> &numbers = {}) {
    Sections sections;
    qint64 next = 1;
    for (int i = 0; i < platforms.size(); ++i) {
        auto section = std::make_shared<HomeGameCategorySectionModel>();
        section->name = u"c%1"_s.arg(numbers.value(i, i));
        section->code = section->name;
        for (int p = 0; p < platforms.at(i); ++p) {
            auto platform = std::make_shared<HomeGameCategoryModel>();
            platform->id = next;
            platform->name = u"p%1"_s.arg(next++);
            section->providers.append(platform);
        }
        sections.append(section);
    }
    return sections;
}

// The footer as the home page holds it on a 375-point screen: 15 points in from each side, 60 points high
// per category, which leaves the grid 245 points wide.
struct Footer {
    HomeFooterController controller;
    QList<qint64> tapped;

    explicit Footer(const QList<int> &platforms) {
        controller.setItemClicked(
            [this](const HomeGameCategoryModel &platform) { tapped.append(platform.id); });
        controller.view()->resize(345, int(60 * platforms.size()));
        controller.view()->show();
        show(platforms);
    }
    void show(const QList<int> &platforms, const QList<int> &numbers = {}) {
        controller.setSections(categories(platforms, numbers));
        controller.rebuild();
    }
    kit::CollectionView *grid() { return controller.collectView(); }
    int selected() const { return int(controller.buttons().indexOf(controller.selectedBtn())); }
    void wheelUp() {
        QWidget *viewport = grid()->viewport();
        const QPointF at(100, 50);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
};
} // namespace

class tst_HomeFooterController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        TestEnvironment::init();
        kit::Animations::setEnabled(false);
    }

    // Every platform is a tile of its category's section, its first one too.
    void sectionsHoldEveryPlatform() {
        Footer footer({1, 3, 0});
        QCOMPARE(footer.grid()->numberOfSections(), 3);
        QCOMPARE(footer.grid()->numberOfItems(0), 1);
        QCOMPARE(footer.grid()->numberOfItems(1), 3);
        QCOMPARE(footer.grid()->numberOfItems(2), 0);
        QCOMPARE(footer.controller.buttons().size(), 3);
        QCOMPARE(footer.selected(), 0);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 0));
    }

    // Tiles 10 points apart, within a category and between two; an empty category takes no room.
    void tilesAreFourTenthsOfTheGridWide() {
        Footer footer({1, 3, 0, 1});
        QCOMPARE(footer.grid()->viewport()->width(), 245);
        const QRectF tile = footer.grid()->frameForItem(kit::IndexPath::forItem(0, 1));
        QCOMPARE(tile.size(), QSizeF(245, 98));
        // 98 + 10 for the first category; 98 + 10 + 98 + 10 + 98 + 10 for the three-platform one.
        const QList<qreal> offsets{0, 108, 432, 432};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(footer.controller.sections().at(i)->offsetY, offsets.at(i));
            QCOMPARE(footer.controller.categoryTop(i), offsets.at(i));
        }
        QCOMPARE(footer.grid()->frameForItem(kit::IndexPath::forItem(2, 1)).top(), 324.0);
        QCOMPARE(footer.grid()->frameForItem(kit::IndexPath::forItem(0, 3)).top(), 432.0);
    }

    void aButtonScrollsToItsCategoryAsFarAsTheContentGoes() {
        Footer footer({1, 3, 1});
        QTest::mouseClick(footer.controller.buttons().at(1), Qt::LeftButton);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 108));
        QCOMPARE(footer.selected(), 1);
        // The last category's first tile would be at 432, but 540 points of content in a 180-point grid end
        // at 360.
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QCOMPARE(footer.grid()->contentSize().height(), 540.0);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 360));
        QCOMPARE(footer.selected(), 2);
    }

    // First tiles that a button's scroll passes leave the selection alone; scrolled by hand, the first tile
    // that comes into view last selects its category.
    void handScrollingSelectsTheCategoryComingIntoView() {
        Footer footer({1, 3, 1});
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QTest::mouseClick(footer.controller.buttons().at(0), Qt::LeftButton);
        QCOMPARE(footer.selected(), 0);
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QCOMPARE(footer.selected(), 2);
        QVERIFY(footer.controller.isClickAction());
        while (footer.grid()->contentOffset().y() >= 206)
            footer.wheelUp();
        QVERIFY(!footer.controller.isClickAction());
        QCOMPARE(footer.selected(), 1);
        while (footer.grid()->contentOffset().y() >= 98)
            footer.wheelUp();
        QCOMPARE(footer.selected(), 0);
    }

    void tappingAPlatformHandsItOver() {
        Footer footer({1, 3, 0});
        QTest::mouseClick(footer.controller.buttons().at(1), Qt::LeftButton);
        // The second category's tiles are platforms 2, 3 and 4.
        kit::CollectionViewCell *cell = footer.grid()->cellForItem({1, 1});
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(50, 40));
        kit::CollectionViewCell *first = footer.grid()->cellForItem({1, 0});
        QVERIFY(first);
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(50, 40));
        QCOMPARE(footer.tapped, (QList<qint64>{3, 2}));
    }

    // Every tile, each category's first one included (a category of one platform has no other), is walked
    // by the arrows and opened by Space or Return as by a tap.
    void keysReachAndOpenEveryTile() {
        Footer footer({1, 3, 1});
        footer.controller.view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(footer.controller.view()));
        footer.grid()->setFocus(Qt::TabFocusReason);
        QList<qint64> walked;
        for (int i = 0; i < 5; ++i) {
            auto *cell = qobject_cast<HomeFooterCell *>(QApplication::focusWidget());
            QVERIFY2(cell, qPrintable(u"step %1"_s.arg(i)));
            walked.append(cell->item()->id);
            QTest::keyClick(cell, i % 2 ? Qt::Key_Return : Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        QCOMPARE(walked, (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(footer.tapped, walked);
    }

    void anEmptyCategoryShowsNoTile() {
        Footer footer({1, 0, 1});
        QCOMPARE(footer.grid()->numberOfItems(1), 0);
        QCOMPARE(footer.controller.categoryTop(1), 108.0);
        QCOMPARE(footer.controller.categoryTop(2), 108.0);
        QCOMPARE(footer.grid()->findChildren<HomeFooterCell *>().size(), 2);
    }

    // Keyed by category and platform: a platform under two categories is two tiles (one game type each), and
    // a press held on one, or a screen reader's press on it, never opens the other when the list comes again
    // in another order.
    void aPlatformUnderTwoCategoriesKeepsEachTile() {
        Footer footer({2, 2});
        footer.controller.view()->resize(345, 500); // every tile in sight: nothing scrolls under the finger
        QList<QString> types;
        footer.controller.setItemClicked(
            [&types](const HomeGameCategoryModel &platform) { types.append(platform.gameTypes); });
        Sections shared = categories({2, 2});
        shared.at(0)->providers.at(1)->gameTypes = u"slots"_s;
        auto inFishing = std::make_shared<HomeGameCategoryModel>(*shared.at(0)->providers.at(1));
        inFishing->gameTypes = u"fishing"_s;
        shared[1]->providers[0] = inFishing; // p2 in both
        footer.controller.setSections(shared);
        footer.controller.rebuild();
        QCOMPARE(footer.controller.keyForItem(footer.grid(), {0, 1}), u"c0/2"_s);
        QCOMPARE(footer.controller.keyForItem(footer.grid(), {1, 0}), u"c1/2"_s);
        const QPointer<kit::CollectionViewCell> inSlots = footer.grid()->cellForItem({0, 1});
        QVERIFY(inSlots);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(inSlots);
        const QPoint onScreen = inSlots->mapToGlobal(QPoint(50, 40));
        QTest::mousePress(inSlots, Qt::LeftButton, {}, QPoint(50, 40));

        // c1 now comes first: c0's p2 is still the tile held and the reader's object, wherever it stands.
        footer.controller.setSections(Sections{shared.at(1), shared.at(0)});
        footer.controller.rebuild();
        QCOMPARE(footer.grid()->cellForItem({1, 1}), inSlots.data());
        QTest::mouseRelease(inSlots, Qt::LeftButton, {}, inSlots->mapFromGlobal(onScreen));
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(types, (QList<QString>{u"slots"_s, u"slots"_s}));
    }

    void aRebuildKeepsTheChosenCategory_data() {
        QTest::addColumn<QList<int>>("platforms");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("selected");
        QTest::addColumn<qreal>("offset");
        // Before: c0, c1 and c2 with 1, 3 and 1 platforms, c2 chosen: the grid as far down as it goes, 380.
        QTest::addColumn<QString>("notice");
        QTest::newRow("the same list")
            << QList<int>{1, 3, 1} << QList<int>{0, 1, 2} << 2 << 360.0 << QString();
        // c2's section (108 to 216) is out of sight at 360: the grid goes to it.
        QTest::newRow("another order")
            << QList<int>{1, 1, 3} << QList<int>{0, 2, 1} << 1 << 108.0 << QString();
        QTest::newRow("the chosen one gone")
            << QList<int>{2, 2} << QList<int>{0, 1} << 0 << 0.0 << u"「c2」已不在列表中，已改为「c0」"_s;
    }

    // The list comes again at every appearance of the home page: the strip stays on the category the member
    // chose (by its code) and the grid on it; its button keeps the keyboard focus. When it is gone, the first
    // category at the top, the focus on its button, and the strip says so until the member picks again.
    void aRebuildKeepsTheChosenCategory() {
        QFETCH(QList<int>, platforms);
        QFETCH(QList<int>, numbers);
        QFETCH(int, selected);
        QFETCH(qreal, offset);
        QFETCH(QString, notice);
        Footer footer({1, 3, 1});
        footer.controller.view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(footer.controller.view()));
        QCOMPARE(footer.selected(), 0);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 0));
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 360));
        const QPointer<HomeFooterBtn> chosen = footer.controller.buttons().at(2);
        chosen->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), chosen.data());

        footer.show(platforms, numbers);
        QCOMPARE(footer.controller.buttons().size(), platforms.size());
        QCOMPARE(footer.controller.scrollView()->findChildren<HomeFooterBtn *>().size(), platforms.size());
        QCOMPARE(footer.selected(), selected);
        QCOMPARE(footer.controller.selectedBtn()->title(), footer.controller.sections().at(selected)->name);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, offset));
        QCOMPARE(!chosen.isNull(), selected != 0);
        QCOMPARE(QApplication::focusWidget(), footer.controller.selectedBtn());
        QCOMPARE(footer.controller.choiceNotice(), notice);
        QCOMPARE(footer.controller.scrollView()->accessibleDescription(), notice);
        footer.show(platforms, numbers);
        QCOMPARE(footer.controller.choiceNotice(), notice);
        QTest::mouseClick(footer.controller.buttons().at(1), Qt::LeftButton);
        QCOMPARE(footer.controller.choiceNotice(), QString());
        QCOMPARE(footer.controller.scrollView()->accessibleDescription(), QString());

        footer.show({});
        QVERIFY(footer.controller.buttons().isEmpty());
        QCOMPARE(footer.grid()->numberOfSections(), 0);
    }

    void aHandScrolledCategoryStaysOnEachAppearance_data() {
        QTest::addColumn<QList<int>>("platforms");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("selected");
        QTest::newRow("the same list") << QList<int>{1, 3, 1} << QList<int>{0, 1, 2} << 1;
        // c2's header now stands where c1's stood, in sight: c1 is still the member's category.
        QTest::newRow("another order") << QList<int>{1, 1, 3} << QList<int>{0, 2, 1} << 2;
    }

    // Scrolled by hand to c1, the strip stays on c1 (by its code) each time the list comes again, whichever
    // headers the grid lays out anew, and the grid stays where the member left it while c1 is in sight.
    void aHandScrolledCategoryStaysOnEachAppearance() {
        QFETCH(QList<int>, platforms);
        QFETCH(QList<int>, numbers);
        QFETCH(int, selected);
        Footer footer({1, 3, 1});
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        while (footer.grid()->contentOffset().y() >= 206)
            footer.wheelUp();
        QCOMPARE(footer.selected(), 1);
        const QPointF left = footer.grid()->contentOffset();
        for (int appearance = 0; appearance < 2; ++appearance) {
            footer.show(platforms, numbers);
            QCOMPARE(footer.selected(), selected);
            QCOMPARE(footer.controller.selectedBtn()->title(), u"c1"_s);
            QCOMPARE(footer.grid()->contentOffset(), left);
        }
    }

    void stripAndTilesWorkThroughTheAccessibilityInterface() {
        Footer footer({1, 3, 0});
        HomeFooterBtn *second = footer.controller.buttons().at(1);
        QCOMPARE(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name), u"c1"_s);
        KitGestures::press(second); // a button's press is an animated click
        QTRY_COMPARE(footer.selected(), 1);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 108));
        kit::CollectionViewCell *cell = footer.grid()->cellForItem({1, 1});
        QCOMPARE(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name), u"p3"_s);
        KitGestures::press(cell);
        kit::CollectionViewCell *first = footer.grid()->cellForItem({1, 0});
        QCOMPARE(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name), u"p2"_s);
        KitGestures::press(first);
        QCOMPARE(footer.tapped, (QList<qint64>{3, 2}));
    }

    void ampersandInACategoryNameIsText() {
        HomeFooterBtn button(u"棋牌&彩票"_s);
        QCOMPARE(button.text(), u"棋牌&&彩票"_s);
        QCOMPARE(button.accessibleName(), u"棋牌&彩票"_s);
    }
};

QTEST_MAIN(tst_HomeFooterController)
#include "tst_HomeFooterController.moc"
