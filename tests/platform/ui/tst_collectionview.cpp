#include "platform/ui/Animations.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewController.h"

#include "support/FocusGivenBackChecks.h"
#include "support/KeyedReloadChecks.h"
#include "support/KitGestures.h"
#include "support/ListKeyboardChecks.h"
#include "support/ReloadChecks.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace kit;
using namespace Qt::StringLiterals;
using Direction = CollectionViewFlowLayout::ScrollDirection;

namespace {
class Grid : public CollectionViewController {
public:
    int items = 7;
    int sections = 1;
    int otherKindSection = -1; // a section whose header asks for another kind of view
    QList<IndexPath> selected;

    int numberOfSections(CollectionView *) override { return sections; }
    int numberOfItems(CollectionView *, int) override { return items; }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override {
        auto *cell = view->dequeueReusableCell(u"Cell"_s, path);
        cell->setObjectName(u"item%1"_s.arg(path.item()));
        return cell;
    }
    QWidget *viewForSupplementaryElement(CollectionView *view, const QString &kind,
                                         const IndexPath &path) override {
        const bool header = kind == CollectionView::headerKind();
        auto *shown = view->dequeueReusableSupplementaryView(
            kind, header && path.section == otherKindSection ? u"OtherHeader"_s : u"Header"_s, path);
        shown->setObjectName((header ? u"header%1"_s : u"footer%1"_s).arg(path.section));
        if (auto *button = shown->findChild<QPushButton *>())
            button->setObjectName(shown->objectName() + u"Button"_s);
        return shown;
    }
    void didSelectItem(CollectionView *, const IndexPath &path) override { selected.append(path); }

protected:
    void viewDidLoad() override {
        collectionView()->registerCell<CollectionViewCell>(u"Cell"_s);
        // Each with a control of its own, as a bar of categories is.
        const auto withButton = [] {
            auto *view = new CollectionViewCell;
            (new QPushButton(view->contentView()))->setFocusPolicy(Qt::StrongFocus);
            return view;
        };
        for (const QString &kind : {CollectionView::headerKind(), CollectionView::footerKind()})
            collectionView()->registerSupplementaryView(kind, u"Header"_s, withButton);
        collectionView()->registerSupplementaryView(CollectionView::headerKind(), u"OtherHeader"_s,
                                                    withButton);
    }
};

// Tiles keyed by the item each shows ("|" between two sections, "K/2" keyed K), three to a line; a
// selection records the item it reached.
class ItemsGrid : public CollectionViewController {
public:
    QStringList items;
    QStringList selected;

    QString itemAt(const IndexPath &path) const {
        return KeyedReloadChecks::sectionsOf(items).at(path.section).at(path.item());
    }
    int numberOfSections(CollectionView *) override {
        return int(KeyedReloadChecks::sectionsOf(items).size());
    }
    int numberOfItems(CollectionView *, int section) override {
        return int(KeyedReloadChecks::sectionsOf(items).at(section).size());
    }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override {
        CollectionViewCell *cell = view->dequeueReusableCell(u"Cell"_s, path);
        cell->setAccessibleName(itemAt(path));
        return cell;
    }
    QString keyForItem(CollectionView *, const IndexPath &path) override {
        return KeyedReloadChecks::keyOf(itemAt(path));
    }
    void didSelectItem(CollectionView *, const IndexPath &path) override { selected.append(itemAt(path)); }
    KeyedReloadChecks::List checked() {
        return {collectionView(),
                [this](int place) {
                    return collectionView()->cellForItem(KeyedReloadChecks::pathOf(items, place));
                },
                [this](const QStringList &shown) {
                    items = shown;
                    collectionView()->reloadData();
                },
                [this] { return selected; }};
    }

    CollectionView *show(const QStringList &shown, const QSize &size = {375, 600}) {
        items = shown;
        collectionViewLayout()->setItemSize(QSizeF(100, 50));
        collectionView()->resize(size);
        collectionView()->show();
        collectionView()->reloadData();
        return collectionView();
    }

protected:
    void viewDidLoad() override { collectionView()->registerCell<CollectionViewCell>(u"Cell"_s); }
};
} // namespace

// The keys through a grid of `items` tiles whose one section has a header and a footer with a button each;
// where the grid is scrolled to at the end.
QPointF walkHeaderedGrid(int items, const QList<ListKeyboardChecks::Step> &steps) {
    Grid grid;
    grid.items = items;
    grid.collectionViewLayout()->setItemSize(QSizeF(100, 50));
    grid.collectionViewLayout()->setHeaderReferenceSize(QSizeF(375, 40));
    grid.collectionViewLayout()->setFooterReferenceSize(QSizeF(375, 40));
    CollectionView *view = grid.collectionView();
    ListKeyboardChecks::Window window(view, 300);
    view->reloadData();
    ListKeyboardChecks::walk(
        window, [view](int item) { return view->cellForItem(IndexPath::forItem(item, 0)); },
        [] { return QStringList(); }, steps);
    return view->contentOffset();
}

class CollectionViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }

    void flowLayoutFrames_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QSizeF>("viewSize");
        QTest::addColumn<QSizeF>("itemSize");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("inset");
        QTest::addColumn<QSizeF>("header");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("item");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QSizeF>("contentSize");

        // Three per line; the spare 35 points go between the items; a lone last item is centred.
        const QSizeF phone(375, 600);
        QTest::newRow("first item below header and inset")
            << int(Direction::Vertical) << phone << QSizeF(100, 50) << 10.0 << 10.0 << QSizeF(0, 44) << 7 << 0
            << QRectF(10, 54, 100, 50) << QSizeF(375, 234);
        QTest::newRow("spread across the line")
            << int(Direction::Vertical) << phone << QSizeF(100, 50) << 10.0 << 10.0 << QSizeF(0, 44) << 7 << 1
            << QRectF(137.5, 54, 100, 50) << QSizeF(375, 234);
        QTest::newRow("second line") << int(Direction::Vertical) << phone << QSizeF(100, 50) << 10.0 << 10.0
                                     << QSizeF(0, 44) << 7 << 5 << QRectF(265, 114, 100, 50)
                                     << QSizeF(375, 234);
        QTest::newRow("lone item centred")
            << int(Direction::Vertical) << phone << QSizeF(100, 50) << 10.0 << 10.0 << QSizeF(0, 44) << 7 << 6
            << QRectF(137.5, 174, 100, 50) << QSizeF(375, 234);
        const qreal third = (375 - 4 * 10) / 3.0;
        QTest::newRow("exact fit of three")
            << int(Direction::Vertical) << phone << QSizeF(third, 80) << 10.0 << 10.0 << QSizeF() << 6 << 2
            << QRectF(10 + 2 * (third + 10), 10, third, 80) << QSizeF(375, 10 + 80 + 10 + 80 + 10);
        QTest::newRow("horizontal pages")
            << int(Direction::Horizontal) << QSizeF(375, 180) << QSizeF(375, 180) << 0.0 << 0.0 << QSizeF()
            << 5 << 2 << QRectF(750, 0, 375, 180) << QSizeF(5 * 375, 180);
    }

    void flowLayoutFrames() {
        QFETCH(int, direction);
        QFETCH(QSizeF, viewSize);
        QFETCH(QSizeF, itemSize);
        QFETCH(qreal, spacing);
        QFETCH(qreal, inset);
        QFETCH(QSizeF, header);
        QFETCH(int, count);
        QFETCH(int, item);
        QFETCH(QRectF, frame);
        QFETCH(QSizeF, contentSize);
        CollectionViewFlowLayout layout;
        layout.setScrollDirection(Direction(direction));
        layout.setItemSize(itemSize);
        layout.setMinimumLineSpacing(spacing);
        layout.setMinimumInteritemSpacing(spacing);
        layout.setSectionInset(QMarginsF(inset, inset, inset, inset));
        layout.setHeaderReferenceSize(header);
        layout.prepare({count}, viewSize);
        QCOMPARE(layout.frameForItem(IndexPath::forItem(item, 0)), frame);
        QCOMPARE(layout.contentSize(), contentSize);
    }

    void headersAndCellsArePlaced() {
        Grid grid;
        configure(grid, QSizeF(100, 50), QSizeF(375, 44));
        CollectionView *view = grid.collectionView();
        QCOMPARE(view->findChild<QWidget *>(u"header0"_s)->geometry(), QRect(0, 0, 375, 44));
        QCOMPARE(view->cellForItem({0, 1})->geometry(), QRect(138, 54, 100, 50));
        QCOMPARE(view->indexPathsForVisibleItems().size(), 7);
    }

    // Scrolling brings cells made after the section views shown, and section views that come and go: the
    // section views stay on top of every cell, headers then footers, each in section order.
    void sectionViewsStayAboveTheCellsWhileScrolling() {
        Grid grid;
        grid.sections = 6;
        grid.collectionViewLayout()->setFooterReferenceSize(QSizeF(375, 30));
        configure(grid, QSizeF(100, 50), QSizeF(375, 44), QSize(375, 300));
        CollectionView *view = grid.collectionView();
        const auto isSectionView = [](const QObject *child) {
            return child->objectName().startsWith(u"header"_s) || child->objectName().startsWith(u"footer"_s);
        };
        for (int y = 0; y <= int(view->contentSize().height()) - 300; y += 37) {
            view->setContentOffset(QPointF(0, y));
            QStringList shownOrder;
            bool cellAbove = false;
            for (const QObject *child : view->contentView()->children()) {
                const auto *widget = qobject_cast<const QWidget *>(child);
                if (!widget || !widget->isVisible())
                    continue;
                if (isSectionView(widget))
                    shownOrder << widget->objectName();
                else
                    cellAbove = !shownOrder.isEmpty();
            }
            QVERIFY2(!cellAbove, qPrintable(u"a cell over a section view at %1"_s.arg(y)));
            QStringList expected = shownOrder;
            std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
                return std::pair(a.startsWith(u"footer"_s), a.mid(6).toInt()) <
                       std::pair(b.startsWith(u"footer"_s), b.mid(6).toInt());
            });
            QCOMPARE(shownOrder, expected);
            QVERIFY(!shownOrder.isEmpty());
        }
    }

    void tapSelectsItem() {
        Grid grid;
        configure(grid, QSizeF(100, 50), QSizeF());
        QTest::mouseClick(grid.collectionView()->cellForItem({0, 4}), Qt::LeftButton, {}, QPoint(50, 25));
        QCOMPARE(grid.selected, QList<IndexPath>{IndexPath::forItem(4, 0)});
    }

    void accessiblePressSelectsAsATapDoes() {
        Grid grid;
        configure(grid, QSizeF(100, 50), QSizeF());
        QAccessibleInterface *cell =
            QAccessible::queryAccessibleInterface(grid.collectionView()->cellForItem({0, 2}));
        QVERIFY(cell && cell->actionInterface());
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(grid.selected, QList<IndexPath>{IndexPath::forItem(2, 0)});
    }

    // A cell without a name of its own reads as the texts it shows; hidden ones are not read.
    void cellWithoutANameReadsAsItsTexts() {
        CollectionViewCell cell;
        new QLabel(QStringLiteral("招商银行"), cell.contentView());
        new QLabel(QStringLiteral("尾号 1234"), cell.contentView());
        (new QLabel(QStringLiteral("隐藏"), cell.contentView()))->hide();
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&cell);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("招商银行 尾号 1234"));
        cell.setAccessibleName(QStringLiteral("默认卡"));
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("默认卡"));
    }

    void tapOnARecycledCellSelectsOnce() {
        Grid grid;
        configure(grid, QSizeF(100, 50), QSizeF());
        grid.collectionView()->reloadData();
        QTest::mouseClick(grid.collectionView()->cellForItem({0, 4}), Qt::LeftButton, {}, QPoint(50, 25));
        QCOMPARE(grid.selected, QList<IndexPath>{IndexPath::forItem(4, 0)});
    }

    // An item on screen before and after a reload, or a new size, keeps its widget and the focus on it; the
    // items that left go to the pool.
    void reloadKeepsEachVisibleItemsCell_data() {
        QTest::addColumn<int>("itemsAfter");
        QTest::addColumn<bool>("resize");
        QTest::newRow("the same items") << 7 << false;
        QTest::newRow("items gone") << 4 << false;
        QTest::newRow("a new size") << 7 << true;
    }
    void reloadKeepsEachVisibleItemsCell() {
        QFETCH(const int, itemsAfter);
        QFETCH(const bool, resize);
        Grid grid;
        configure(grid, QSizeF(100, 50), QSizeF());
        CollectionView *view = grid.collectionView();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QPointer<CollectionViewCell> focused = view->cellForItem({0, 2});
        focused->setFocusPolicy(Qt::StrongFocus);
        focused->setFocus();
        QList<QPointer<CollectionViewCell>> before;
        for (const IndexPath &path : view->indexPathsForVisibleItems())
            before.append(view->cellForItem(path));
        QCOMPARE(before.size(), 7);
        const int live = ReusableView::liveCount();

        grid.items = itemsAfter;
        if (resize)
            view->resize(320, 600);
        view->reloadData();

        for (int item = 0; item < before.size(); ++item) {
            if (item < itemsAfter)
                QCOMPARE(view->cellForItem({0, item}), before.at(item).data());
            else
                QVERIFY(before.at(item)->isHidden());
        }
        QCOMPARE(ReusableView::liveCount(), live);
        QVERIFY(focused->hasFocus());
    }

    // Section headers and footers on screen before and after a reload, or a new size, keep their widgets as
    // items do, and so the focus on a control inside one; those that left go to the pool.
    void reloadKeepsEachVisibleSectionView_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("sectionsAfter");
        QTest::addColumn<int>("otherKindSection");
        QTest::addColumn<int>("focusedSection");
        QTest::addColumn<bool>("resize");
        // Sections of 44 + 10 + 3 x 50 + 2 x 10 + 10 + 30 = 264 points.
        QTest::newRow("the same sections") << 0 << 6 << -1 << -1 << false;
        QTest::newRow("sections gone") << 0 << 1 << -1 << -1 << false;
        QTest::newRow("scrolled") << 600 << 6 << -1 << -1 << false;
        QTest::newRow("a new size") << 0 << 6 << -1 << -1 << true;
        QTest::newRow("a focused control in a header") << 0 << 6 << -1 << 1 << false;
        QTest::newRow("a focused control in a header, a new size") << 264 << 6 << -1 << 2 << true;
        QTest::newRow("a header asks for another kind") << 0 << 6 << 1 << -1 << false;
    }
    void reloadKeepsEachVisibleSectionView() {
        QFETCH(const int, offset);
        QFETCH(const int, sectionsAfter);
        QFETCH(const int, otherKindSection);
        QFETCH(const int, focusedSection);
        QFETCH(const bool, resize);
        Grid grid;
        grid.sections = 6;
        grid.collectionViewLayout()->setFooterReferenceSize(QSizeF(375, 30));
        configure(grid, QSizeF(100, 50), QSizeF(375, 44));
        CollectionView *view = grid.collectionView();
        view->setContentOffset(QPointF(0, offset));
        const QHash<QString, QPointer<QWidget>> before = shownSectionViews(view);
        QVERIFY(before.size() >= 4);
        QPointer<QPushButton> focused;
        if (focusedSection >= 0) {
            focused = before.value(u"header%1"_s.arg(focusedSection))->findChild<QPushButton *>();
            QVERIFY(ReloadChecks::giveFocus(focused));
        }
        const int live = ReusableView::liveCount();

        grid.sections = sectionsAfter;
        grid.otherKindSection = otherKindSection;
        if (resize)
            view->resize(320, 600);
        else
            view->reloadData();

        const QHash<QString, QPointer<QWidget>> after = shownSectionViews(view);
        ReloadChecks::verifyKept(before, after, [&](const QString &place) {
            return place == u"header%1"_s.arg(otherKindSection);
        });
        QCOMPARE(ReusableView::liveCount() - live, otherKindSection >= 0 ? 1 : 0);
        if (focused) {
            QCOMPARE(focused->parentWidget()->parentWidget(),
                     after.value(u"header%1"_s.arg(focusedSection)).data());
            QVERIFY(focused->hasFocus());
        }
    }

    // A tile aimed at by the keyboard's focus, a finger held down and a screen reader stays with its item
    // through a reload that moves it; an item gone takes nothing with it and leaves the focus nearby.
    void aimStaysWithItsItemAcrossAReload_data() { KeyedReloadChecks::addCases(); }
    void aimStaysWithItsItemAcrossAReload() {
        ItemsGrid grid;
        grid.show(KeyedReloadChecks::kItems);
        KeyedReloadChecks::verifyAimSurvives(grid.checked());
    }

    // After the aimed tile's item left, later reloads bring new items: the focus, a held press and a screen
    // reader's object still reach none of them.
    void goneAimReachesNoNewItem_data() { KeyedReloadChecks::addLaterCases(); }
    void goneAimReachesNoNewItem() {
        ItemsGrid grid;
        grid.show(KeyedReloadChecks::kItems);
        KeyedReloadChecks::verifyGoneAimReachesNothing(grid.checked());
    }

    // Items that share a key: the focused, touched and read tile stays with the item of its turn while
    // their number holds, and tells that its item is gone when their number changes.
    void copiesOfAKey_data() { KeyedReloadChecks::addCopiesCases(); }
    void copiesOfAKey() {
        ItemsGrid grid;
        grid.show(KeyedReloadChecks::kItems);
        KeyedReloadChecks::verifyCopies(grid.checked());
    }

    // The focus an alert, a sheet or a pushed screen took comes back to the item it was on, wherever it
    // stands now, or, once that item left, to the nearest tile, told.
    void focusGivenBackFindsItsItem_data() { FocusGivenBackChecks::addCases(); }
    void focusGivenBackFindsItsItem() {
        auto *grid = new ItemsGrid; // owned by the window it is shown in
        grid->collectionViewLayout()->setItemSize(QSizeF(100, 50));
        FocusGivenBackChecks::verifyGivenBack(grid, grid->checked());
    }

    // From an empty focus, the grid is one Tab stop between the controls around it; the arrows go to the
    // nearest tile that way,
    // Home and End to its ends, each scrolled into view; Space and Return select as a tap does.
    void keyboardWalksTheGrid() {
        using ListKeyboardChecks::Step;
        ItemsGrid grid;
        grid.items = ListKeyboardChecks::numbers(30);
        grid.collectionViewLayout()->setItemSize(QSizeF(100, 50));
        CollectionView *view = grid.collectionView();
        ListKeyboardChecks::Window window(view, 200);
        view->reloadData();
        const QStringList first{u"0"_s};
        ListKeyboardChecks::walk(
            window, [view](int item) { return view->cellForItem(IndexPath::forItem(item, 0)); },
            [&] { return grid.selected; },
            {{Qt::Key_Tab, {}, u"field"_s, {}},
             {Qt::Key_Tab, {}, u"0"_s, {}},
             {Qt::Key_Right, {}, u"1"_s, {}},
             {Qt::Key_Right, {}, u"2"_s, {}},
             {Qt::Key_Right, {}, u"2"_s, {}},
             {Qt::Key_Down, {}, u"5"_s, {}},
             {Qt::Key_Left, {}, u"4"_s, {}},
             {Qt::Key_Down, {}, u"7"_s, {}},
             {Qt::Key_Down, {}, u"10"_s, {}},
             {Qt::Key_End, {}, u"29"_s, {}},
             {Qt::Key_Up, {}, u"26"_s, {}},
             {Qt::Key_Home, {}, u"0"_s, {}},
             {Qt::Key_Return, {}, u"0"_s, first},
             {Qt::Key_Space, {}, u"0"_s, first + first},
             {Qt::Key_Tab, {}, u"button"_s, first + first},
             {Qt::Key_Tab, Qt::ShiftModifier, u"0"_s, first + first}});
    }

    // A section's header and footer controls are Tab stops before and after the grid's own one, in both
    // directions, from an empty focus.
    void tabReachesTheSectionViewsControls() {
        const QStringList none;
        walkHeaderedGrid(7, {{Qt::Key_Tab, {}, u"field"_s, none},
                             {Qt::Key_Tab, {}, u"header0Button"_s, none},
                             {Qt::Key_Tab, {}, u"0"_s, none},
                             {Qt::Key_Tab, {}, u"footer0Button"_s, none},
                             {Qt::Key_Tab, {}, u"button"_s, none},
                             {Qt::Key_Tab, {}, u"field"_s, none},
                             {Qt::Key_Backtab, {}, u"button"_s, none},
                             {Qt::Key_Backtab, {}, u"footer0Button"_s, none},
                             {Qt::Key_Backtab, {}, u"0"_s, none},
                             {Qt::Key_Backtab, {}, u"header0Button"_s, none},
                             {Qt::Key_Backtab, {}, u"field"_s, none}});
    }

    // Scrolled to its end, the grid still has its header's controls before it: Shift+Tab from the last tile
    // goes there (scrolled back into view), as Tab came from there.
    void shiftTabFromAScrolledGridReachesTheHeadersControls() {
        const QStringList none;
        const QPointF offset = walkHeaderedGrid(60, {{Qt::Key_Tab, {}, u"field"_s, none},
                                                     {Qt::Key_Tab, {}, u"header0Button"_s, none},
                                                     {Qt::Key_Tab, {}, u"0"_s, none},
                                                     {Qt::Key_End, {}, u"59"_s, none},
                                                     {Qt::Key_Backtab, {}, u"header0Button"_s, none},
                                                     {Qt::Key_Tab, {}, u"59"_s, none},
                                                     {Qt::Key_Backtab, {}, u"header0Button"_s, none},
                                                     {Qt::Key_Backtab, {}, u"field"_s, none}});
        QCOMPARE(offset, QPointF());
    }

    void pagedCarouselCreatesOnlyVisiblePages() {
        Grid grid;
        CollectionView *view = showPagedCarousel(grid, 25000);
        const int live = ReusableView::liveCount();
        view->scrollToItem(IndexPath::forItem(12500, 0), CollectionView::ScrollPosition::CenteredHorizontally,
                           false);
        QCOMPARE(view->contentOffset(), QPointF(12500 * 375, 0));
        QCOMPARE(view->indexPathsForVisibleItems(), QList<IndexPath>{IndexPath::forItem(12500, 0)});
        QVERIFY(ReusableView::liveCount() <= live + 1);
    }

    // 60,000 pages of 375 points are longer than a widget may be: the content view covers a window of the
    // content that follows the visible page.
    void carouselLongerThanAWidgetShowsEveryPage_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 30000;
        QTest::newRow("far end") << 59990;
        QTest::newRow("last") << 59999;
    }
    void carouselLongerThanAWidgetShowsEveryPage() {
        QFETCH(int, item);
        Grid grid;
        CollectionView *view = showPagedCarousel(grid, 60000);
        view->scrollToItem(IndexPath::forItem(30000, 0), CollectionView::ScrollPosition::Left, false);
        view->scrollToItem(IndexPath::forItem(item, 0), CollectionView::ScrollPosition::Left, false);
        QCOMPARE(view->contentOffset(), QPointF(qreal(item) * 375, 0));
        CollectionViewCell *cell = view->cellForItem({0, item});
        QVERIFY(cell);
        QVERIFY(view->contentView()->width() <= QWIDGETSIZE_MAX);
        QVERIFY(view->contentView()->rect().contains(cell->geometry()));
        QVERIFY(!cell->visibleRegion().isEmpty());
        QCOMPARE(cell->mapTo(view->viewport(), QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(cell->size(), QSize(375, 180));
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(100, 90));
        QCOMPARE(grid.selected, QList<IndexPath>{IndexPath::forItem(item, 0)});
    }

    void pagingSettlesOnAWholePage() {
        Grid grid;
        CollectionView *view = showPagedCarousel(grid, 5);
        KitGestures::drag(view, QPoint(300, 90), QPoint(60, 90), 8);
        QTRY_VERIFY(!view->isDragging() && !view->isDecelerating());
        const qreal x = view->contentOffset().x();
        QVERIFY2(x > 0 && std::fmod(x, 375) == 0, qPrintable(QString::number(x)));
    }

private:
    // The headers and footers shown, by their names ("header2", "footer0").
    static QHash<QString, QPointer<QWidget>> shownSectionViews(CollectionView *view) {
        QHash<QString, QPointer<QWidget>> shown;
        for (QWidget *child : view->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden() &&
                (child->objectName().startsWith(u"header") || child->objectName().startsWith(u"footer")))
                shown.insert(child->objectName(), child);
        return shown;
    }

    void configure(Grid &grid, const QSizeF &itemSize, const QSizeF &header,
                   const QSize &viewSize = {375, 600}) {
        grid.collectionViewLayout()->setItemSize(itemSize);
        grid.collectionViewLayout()->setHeaderReferenceSize(header);
        grid.collectionViewLayout()->setSectionInset(header.isEmpty() ? QMarginsF()
                                                                      : QMarginsF(10, 10, 10, 10));
        grid.collectionView()->resize(viewSize);
        grid.collectionView()->show();
        grid.collectionView()->reloadData();
    }

    // One full-width page per item, scrolled sideways.
    CollectionView *showPagedCarousel(Grid &grid, int items) {
        grid.items = items;
        grid.collectionViewLayout()->setScrollDirection(Direction::Horizontal);
        grid.collectionViewLayout()->setMinimumLineSpacing(0);
        grid.collectionViewLayout()->setMinimumInteritemSpacing(0);
        configure(grid, QSizeF(375, 180), QSizeF(), QSize(375, 180));
        grid.collectionView()->setPagingEnabled(true);
        return grid.collectionView();
    }
};

QTEST_MAIN(CollectionViewTest)
#include "tst_collectionview.moc"
