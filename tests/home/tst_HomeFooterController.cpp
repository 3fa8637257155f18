// The home page's platform grid: the category strip beside the platforms, driven as a finger would.
#include "support/KitGestures.h"
#include "support/TestEnvironment.h"

#include "home/view/HomeFooterBtn.h"
#include "home/view/HomeFooterCell.h"
#include "home/view/HomeFooterController.h"
#include "home/view/HomeFooterHeader.h"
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

    // A category's first platform heads its section; the others are its cells.
    void sectionsHoldAllButTheFirstPlatform() {
        Footer footer({1, 3, 0});
        QCOMPARE(footer.grid()->numberOfSections(), 3);
        QCOMPARE(footer.grid()->numberOfItems(0), 0);
        QCOMPARE(footer.grid()->numberOfItems(1), 2);
        QCOMPARE(footer.grid()->numberOfItems(2), 0);
        QCOMPARE(footer.controller.buttons().size(), 3);
        QCOMPARE(footer.selected(), 0);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 0));
    }

    void tilesAreFourTenthsOfTheGridWide() {
        Footer footer({1, 3, 0});
        QCOMPARE(footer.grid()->viewport()->width(), 245);
        const QRectF tile = footer.grid()->frameForItem(kit::IndexPath::forItem(0, 1));
        QCOMPARE(tile.size(), QSizeF(245, 98));
        kit::CollectionViewFlowLayout *layout = footer.grid()->collectionViewLayout();
        QCOMPARE(layout->frameForHeader(1).height(), 98.0);
        // 98 + 10 for the first category; 98 + 10 + 98 + 10 + 98 + 10 for the three-platform one.
        const QList<qreal> offsets{0, 118, 442};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(footer.controller.sections().at(i)->offsetY, offsets.at(i));
            QCOMPARE(layout->frameForHeader(i).top(), offsets.at(i));
        }
    }

    void aButtonScrollsToItsCategoryAsFarAsTheContentGoes() {
        Footer footer({1, 3, 1});
        QTest::mouseClick(footer.controller.buttons().at(1), Qt::LeftButton);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 118));
        QCOMPARE(footer.selected(), 1);
        // The last category's header would be at 442, but 560 points of content in a 180-point grid end at
        // 380.
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QCOMPARE(footer.grid()->contentSize().height(), 560.0);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 380));
        QCOMPARE(footer.selected(), 2);
    }

    // Headers that a button's scroll passes leave the selection alone; scrolled by hand, the header that
    // comes into view last selects its category.
    void handScrollingSelectsTheCategoryComingIntoView() {
        Footer footer({1, 3, 1});
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QTest::mouseClick(footer.controller.buttons().at(0), Qt::LeftButton);
        QCOMPARE(footer.selected(), 0);
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QCOMPARE(footer.selected(), 2);
        QVERIFY(footer.controller.isClickAction());
        while (footer.grid()->contentOffset().y() >= 216)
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
        // The second category's header is platform 2, its cells platforms 3 and 4.
        kit::CollectionViewCell *cell = footer.grid()->cellForItem({1, 0});
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(50, 40));
        HomeFooterHeader *header = headerOf(footer, 2);
        QVERIFY(header);
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(50, 40));
        QCOMPARE(footer.tapped, (QList<qint64>{3, 2}));
    }

    void anEmptyCategorysHeaderIgnoresTaps() {
        Footer footer({1, 0});
        QTest::mouseClick(footer.controller.buttons().at(1), Qt::LeftButton);
        HomeFooterHeader *header = headerOf(footer, -1);
        QVERIFY(header);
        QVERIFY(!header->item());
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(50, 40));
        QVERIFY(footer.tapped.isEmpty());
    }

    void aRebuildKeepsTheChosenCategory_data() {
        QTest::addColumn<QList<int>>("platforms");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("selected");
        QTest::addColumn<qreal>("offset");
        // Before: c0, c1 and c2 with 1, 3 and 1 platforms, c2 chosen: the grid as far down as it goes, 380.
        QTest::newRow("the same list") << QList<int>{1, 3, 1} << QList<int>{0, 1, 2} << 2 << 380.0;
        // c2's section (118 to 236) is out of sight at 380: the grid goes to it.
        QTest::newRow("another order") << QList<int>{1, 1, 3} << QList<int>{0, 2, 1} << 1 << 118.0;
        QTest::newRow("the chosen one gone") << QList<int>{2, 2} << QList<int>{0, 1} << 0 << 0.0;
    }

    // The list comes again at every appearance of the home page: the strip stays on the category the member
    // chose (by its code) and the grid on it; its button keeps the keyboard focus. When it is gone, the first
    // category at the top, the focus on its button.
    void aRebuildKeepsTheChosenCategory() {
        QFETCH(QList<int>, platforms);
        QFETCH(QList<int>, numbers);
        QFETCH(int, selected);
        QFETCH(qreal, offset);
        Footer footer({1, 3, 1});
        footer.controller.view()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(footer.controller.view()));
        QCOMPARE(footer.selected(), 0);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 0));
        QTest::mouseClick(footer.controller.buttons().at(2), Qt::LeftButton);
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 380));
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
        while (footer.grid()->contentOffset().y() >= 216)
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
        QCOMPARE(footer.grid()->contentOffset(), QPointF(0, 118));
        kit::CollectionViewCell *cell = footer.grid()->cellForItem({1, 0});
        QCOMPARE(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name), u"p3"_s);
        KitGestures::press(cell);
        HomeFooterHeader *header = headerOf(footer, 2);
        QCOMPARE(QAccessible::queryAccessibleInterface(header)->text(QAccessible::Name), u"p2"_s);
        KitGestures::press(header);
        QCOMPARE(footer.tapped, (QList<qint64>{3, 2}));
    }

    void ampersandInACategoryNameIsText() {
        HomeFooterBtn button(u"棋牌&彩票"_s);
        QCOMPARE(button.text(), u"棋牌&&彩票"_s);
        QCOMPARE(button.accessibleName(), u"棋牌&彩票"_s);
    }

private:
    // The shown header of that platform, or of none (-1).
    static HomeFooterHeader *headerOf(Footer &footer, qint64 platform) {
        for (HomeFooterHeader *header : footer.grid()->findChildren<HomeFooterHeader *>())
            if (header->isVisible() && (header->item() ? header->item()->id : -1) == platform)
                return header;
        return nullptr;
    }
};

QTEST_MAIN(tst_HomeFooterController)
#include "tst_HomeFooterController.moc"
