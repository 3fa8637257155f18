#include "platform/ui/Animations.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include "support/FocusGivenBackChecks.h"
#include "support/KeyedReloadChecks.h"
#include "support/KitGestures.h"
#include "support/ListKeyboardChecks.h"
#include "support/ReloadChecks.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {
class NumberCell : public TableViewCell {
public:
    static inline int created = 0;
    NumberCell() { ++created; }
};

// 1,000 rows of 44 points in one section with a 30-point header, or whatever a test sets.
class NumbersController : public TableViewController {
public:
    int rows = 1000;
    int sections = 1;
    qreal tallRowHeight = 44; // height of row 1
    int firstNumber = 0;      // row r shows firstNumber + r: another value plays items that moved
    int otherKindRow = -1;    // a row that asks for another kind of cell
    QList<IndexPath> selected;

    std::optional<qreal> heightForRow(TableView *, const IndexPath &path) override {
        return path.row == 1 ? tallRowHeight : 44;
    }

    int numberOfSections(TableView *) override { return sections; }
    int numberOfRows(TableView *, int) override { return rows; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override {
        auto *cell =
            table->dequeueReusableCell(path.row == otherKindRow ? u"OtherCell"_s : u"NumberCell"_s, path);
        cell->textLabel()->setText(QString::number(firstNumber + path.row));
        return cell;
    }
    std::optional<qreal> heightForHeader(TableView *, int) override { return 30; }
    QWidget *viewForHeader(TableView *, int section) override {
        auto *label = new QLabel(u"section %1"_s.arg(section));
        label->setObjectName(u"header%1"_s.arg(section));
        return label;
    }
    void didSelectRow(TableView *, const IndexPath &path) override { selected.append(path); }

protected:
    void viewDidLoad() override {
        tableView()->registerCell<NumberCell>(u"NumberCell"_s);
        tableView()->registerCell<NumberCell>(u"OtherCell"_s);
    }
};
// A section header with a control of its own, as a bar of categories is.
class BandHeader : public ReusableView {
    Q_OBJECT
public:
    QPushButton *button = new QPushButton(this);
    BandHeader() { button->setFocusPolicy(Qt::StrongFocus); }
};

// Ten sections of three rows: 30 + 3 x 44 + 20 = 182 points each, a header with a control, a titled footer.
class SectionsController : public TableViewController {
public:
    static constexpr int sectionHeight = 182;
    int sections = 10;
    int otherKindSection = -1; // a section whose header asks for another kind of view
    QString word = u"section"_s;
    QStringList keys; // when set, the sections, each named and keyed by its own number

    QString nameOf(int section) const {
        return u"%1 %2"_s.arg(word, keys.isEmpty() ? QString::number(section) : keys.at(section));
    }
    int numberOfSections(TableView *) override { return keys.isEmpty() ? sections : int(keys.size()); }
    QString keyForSection(TableView *, int section) override { return keys.value(section); }
    int numberOfRows(TableView *, int) override { return 3; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override {
        return table->dequeueReusableCell(u"NumberCell"_s, path);
    }
    std::optional<qreal> heightForHeader(TableView *, int) override { return 30; }
    std::optional<qreal> heightForFooter(TableView *, int) override { return 20; }
    QWidget *viewForHeader(TableView *table, int section) override {
        auto *header = static_cast<BandHeader *>(
            table->dequeueReusableHeaderFooterView(section == otherKindSection ? u"OtherBand"_s : u"Band"_s));
        header->button->setText(nameOf(section));
        return header;
    }
    std::optional<QString> titleForFooter(TableView *, int section) override { return nameOf(section); }

protected:
    void viewDidLoad() override {
        tableView()->registerCell<NumberCell>(u"NumberCell"_s);
        tableView()->registerHeaderFooterView<BandHeader>(u"Band"_s);
        tableView()->registerHeaderFooterView<BandHeader>(u"OtherBand"_s);
    }
};

// Rows keyed by the item each shows ("|" between two sections, "K/2" keyed K); a selection records the item
// it reached.
class ItemsController : public TableViewController {
public:
    QStringList items;
    QStringList selected;

    QString itemAt(const IndexPath &path) const {
        return KeyedReloadChecks::sectionsOf(items).at(path.section).at(path.row);
    }
    int numberOfSections(TableView *) override { return int(KeyedReloadChecks::sectionsOf(items).size()); }
    int numberOfRows(TableView *, int section) override {
        return int(KeyedReloadChecks::sectionsOf(items).at(section).size());
    }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override {
        TableViewCell *cell = table->dequeueReusableCell(u"NumberCell"_s, path);
        cell->textLabel()->setText(itemAt(path));
        return cell;
    }
    QString keyForRow(TableView *, const IndexPath &path) override {
        return KeyedReloadChecks::keyOf(itemAt(path));
    }
    void didSelectRow(TableView *, const IndexPath &path) override { selected.append(itemAt(path)); }

    TableView *show(const QStringList &shown) {
        items = shown;
        tableView()->resize(375, 440);
        tableView()->show();
        tableView()->reloadData();
        return tableView();
    }
    KeyedReloadChecks::List checked() {
        return {
            tableView(),
            [this](int place) { return tableView()->cellForRow(KeyedReloadChecks::pathOf(items, place)); },
            [this](const QStringList &shown) {
                items = shown;
                tableView()->reloadData();
            },
            [this] { return selected; }};
    }

protected:
    void viewDidLoad() override { tableView()->registerCell<NumberCell>(u"NumberCell"_s); }
};

class TitledList : public TableViewController {
public:
    int numberOfRows(TableView *, int) override { return 2; }
    std::optional<QString> titleForHeader(TableView *, int) override { return u"<b>网银</b>"_s; }
};
} // namespace

class TableViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        NumberCell::created = 0;
        m_controller = std::make_unique<NumbersController>();
        m_table = m_controller->tableView();
        m_table->resize(375, 440);
        m_table->show();
        m_table->reloadData();
    }
    void cleanup() { m_controller.reset(); }

    void createsCellsOnlyForVisibleRows() {
        // 440 points: the header (30) and rows 0..9 (the tenth only in part).
        QCOMPARE(m_table->contentSize().height(), 30.0 + 1000 * 44);
        QCOMPARE(m_table->indexPathsForVisibleRows().size(), 10);
        QCOMPARE(NumberCell::created, 10);
        QCOMPARE(m_table->cellForRow({0, 0})->geometry(), QRect(0, 30, 375, 44));
        QCOMPARE(m_table->cellForRow({0, 3})->textLabel()->text(), u"3"_s);
    }

    void scrollingReusesCells() {
        const int liveBefore = ReusableView::liveCount();
        for (int y = 0; y <= 44 * 990; y += 97)
            m_table->setContentOffset(QPointF(0, y));
        QVERIFY2(NumberCell::created <= 12, qPrintable(QString::number(NumberCell::created)));
        QVERIFY(ReusableView::liveCount() - liveBefore <= 2);
        const auto visible = m_table->indexPathsForVisibleRows();
        QVERIFY(visible.contains(IndexPath{0, 995}));
        QCOMPARE(m_table->cellForRow({0, 995})->textLabel()->text(), u"995"_s);
        // A recycled cell sits where its new row is.
        QCOMPARE(m_table->cellForRow({0, 995})->geometry().top(), int(30 + 995 * 44));
    }

    void sectionHeaderFloatsWhileItsSectionScrollsBy() {
        m_controller->sections = 2;
        m_table->reloadData();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the headers made before
        m_table->setContentOffset(QPointF(0, 2000));
        QCOMPARE(m_table->findChild<QLabel *>(u"header0"_s)->geometry().top(), 2000);
        // Near the section's end the next header pushes it up and then it leaves.
        const int secondTop = 30 + 1000 * 44;
        m_table->setContentOffset(QPointF(0, secondTop - 10));
        QCOMPARE(m_table->findChild<QLabel *>(u"header0"_s)->geometry().top(), secondTop - 30);
        m_table->setContentOffset(QPointF(0, secondTop + 100));
        QTRY_VERIFY(!m_table->findChild<QLabel *>(u"header0"_s));
        QCOMPARE(m_table->findChild<QLabel *>(u"header1"_s)->geometry().top(), secondTop + 100);
    }

    void sectionTitleGetsAStandardHeader() {
        TitledList list;
        list.tableView()->resize(375, 300);
        list.tableView()->reloadData();
        auto *header = list.tableView()->findChild<TableViewHeaderFooterView *>();
        QVERIFY(header);
        QCOMPARE(header->textLabel()->text(), u"<b>网银</b>"_s);
        QCOMPARE(header->textLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(header->height(), 28);
        QCOMPARE(list.tableView()->rectForRow({0, 0}).top(), 28.0);
    }

    void tapSelectsRow() {
        QTest::mouseClick(m_table->cellForRow({0, 2}), Qt::LeftButton, {}, QPoint(100, 20));
        QCOMPARE(m_controller->selected, QList<IndexPath>{IndexPath({0, 2})});
    }

    void tapOnARecycledCellSelectsItsNewRowOnce() {
        for (int y = 0; y <= 44 * 500; y += 97)
            m_table->setContentOffset(QPointF(0, y));
        m_table->reloadData();
        QTest::mouseClick(m_table->cellForRow({0, 500}), Qt::LeftButton, {}, QPoint(100, 20));
        QCOMPARE(m_controller->selected, QList<IndexPath>{IndexPath({0, 500})});
    }

    void dragScrollsWithoutSelecting() {
        // Starts on row 5 and moves the finger up by 200 points.
        KitGestures::drag(m_table, QPoint(100, 270), QPoint(100, 70));
        QVERIFY(m_table->contentOffset().y() > 100);
        QTRY_VERIFY(!m_table->isDecelerating());
        QVERIFY(m_controller->selected.isEmpty());
    }

    void reloadWithFewerRowsClampsTheOffset() {
        m_table->setContentOffset(QPointF(0, 40000));
        m_controller->rows = 3;
        m_table->reloadData();
        QCOMPARE(m_table->contentOffset().y(), 0.0);
        QCOMPARE(m_table->indexPathsForVisibleRows().size(), 3);
    }

    // A row on screen before and after a reload keeps its widget, so that the keyboard's and a screen
    // reader's focus stay on the row they were on; only rows that come or go use the pool.
    void reloadKeepsEachVisibleRowsCell_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<int>("otherKindRow");
        QTest::addColumn<int>("focusedRow");
        QTest::newRow("the same items") << 0 << 1000 << 0 << -1 << -1;
        QTest::newRow("items gone") << 0 << 4 << 0 << -1 << -1;
        QTest::newRow("items reordered") << 0 << 1000 << 7 << -1 << -1;
        QTest::newRow("scrolled") << 44 * 500 + 20 << 1000 << 0 << -1 << -1;
        QTest::newRow("a row focused") << 0 << 1000 << 3 << -1 << 5;
        QTest::newRow("a focused row scrolled, items gone") << 44 * 500 << 505 << 1 << -1 << 503;
        QTest::newRow("a row asks for another kind") << 0 << 1000 << 0 << 2 << -1;
    }
    void reloadKeepsEachVisibleRowsCell() {
        QFETCH(const int, offset);
        QFETCH(const int, rowsAfter);
        QFETCH(const int, firstNumber);
        QFETCH(const int, otherKindRow);
        QFETCH(const int, focusedRow);
        m_table->setContentOffset(QPointF(0, offset));
        QPointer<TableViewCell> focused;
        if (focusedRow >= 0) {
            m_table->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_table));
            focused = m_table->cellForRow({0, focusedRow});
            focused->setFocusPolicy(Qt::StrongFocus);
            focused->setFocus();
            QVERIFY(focused->hasFocus());
        }
        QHash<IndexPath, QPointer<TableViewCell>> before;
        for (const IndexPath &path : m_table->indexPathsForVisibleRows())
            before.insert(path, m_table->cellForRow(path));
        const int created = NumberCell::created;

        m_controller->rows = rowsAfter;
        m_controller->firstNumber = firstNumber;
        m_controller->otherKindRow = otherKindRow;
        m_table->reloadData();

        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const int row = it.key().row;
            if (row >= rowsAfter) {
                // To the pool, from which a row that came on screen may have taken it.
                const int rowNow = rowOf(it.value());
                QVERIFY2(rowNow < 0 ? it.value()->isHidden() : !before.contains({0, rowNow}),
                         qPrintable(u"row %1 is gone, its cell shows row %2"_s.arg(row).arg(rowNow)));
                continue;
            }
            TableViewCell *cell = m_table->cellForRow(it.key());
            QVERIFY2(row == otherKindRow ? cell != it.value() : cell == it.value(),
                     qPrintable(u"row %1"_s.arg(row)));
            QCOMPARE(cell->textLabel()->text(), QString::number(firstNumber + row));
        }
        QCOMPARE(NumberCell::created - created, otherKindRow >= 0 ? 1 : 0);
        if (focused) {
            QCOMPARE(m_table->cellForRow({0, focusedRow}), focused.data());
            QVERIFY(focused->hasFocus());
        }
    }

    // A section header or footer on screen before and after a reload keeps its widget, as a row does, and so
    // the focus on a control inside it; headers and footers that left go to the pool.
    void reloadKeepsEachVisibleSectionView_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("sectionsAfter");
        QTest::addColumn<int>("otherKindSection");
        QTest::addColumn<int>("focusedSection");
        QTest::addColumn<int>("widthAfter");
        const int floating = 4 * SectionsController::sectionHeight + 50; // section 4's header floats
        QTest::newRow("the same sections") << 0 << 10 << -1 << -1 << 375;
        QTest::newRow("sections gone") << 0 << 1 << -1 << -1 << 375;
        QTest::newRow("scrolled") << floating << 10 << -1 << -1 << 375;
        QTest::newRow("a focused control in a header") << 0 << 10 << -1 << 1 << 375;
        QTest::newRow("a focused control in a floating header") << floating << 10 << -1 << 4 << 375;
        QTest::newRow("a focused control, a new width") << 0 << 10 << -1 << 0 << 320;
        QTest::newRow("a header asks for another kind") << 0 << 10 << 1 << -1 << 375;
    }
    void reloadKeepsEachVisibleSectionView() {
        QFETCH(const int, offset);
        QFETCH(const int, sectionsAfter);
        QFETCH(const int, otherKindSection);
        QFETCH(const int, focusedSection);
        QFETCH(const int, widthAfter);
        SectionsController list;
        TableView *table = list.tableView();
        table->resize(375, 440);
        table->show();
        table->reloadData();
        table->setContentOffset(QPointF(0, offset));
        const QHash<int, QPointer<QWidget>> headers = shownSectionViews<BandHeader>(table);
        const QHash<int, QPointer<QWidget>> footers = shownSectionViews<TableViewHeaderFooterView>(table);
        QVERIFY(headers.size() >= 3 && footers.size() >= 2);
        QPointer<QPushButton> focused;
        if (focusedSection >= 0) {
            focused = static_cast<BandHeader *>(headers.value(focusedSection).data())->button;
            QVERIFY(ReloadChecks::giveFocus(focused));
        }
        const int live = ReusableView::liveCount();

        list.sections = sectionsAfter;
        list.otherKindSection = otherKindSection;
        list.word = u"part"_s;
        table->resize(widthAfter, 440);
        table->reloadData();

        const QHash<int, QPointer<QWidget>> headersAfter = shownSectionViews<BandHeader>(table);
        ReloadChecks::verifyKept(headers, headersAfter,
                                 [&](int section) { return section == otherKindSection; });
        ReloadChecks::verifyKept(footers, shownSectionViews<TableViewHeaderFooterView>(table),
                                 [](int) { return false; });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ReusableView::liveCount() - live, otherKindSection >= 0 ? 1 : 0);
        for (auto it = headersAfter.cbegin(); it != headersAfter.cend(); ++it)
            QCOMPARE(static_cast<BandHeader *>(it.value().data())->button->text(),
                     u"part %1"_s.arg(it.key()));
        if (focused) {
            QCOMPARE(focused->parentWidget(), headersAfter.value(focusedSection).data());
            QVERIFY(focused->hasFocus());
        }
    }

    // Sections with keys: a header or footer on screen stays with its section wherever it moved, and one
    // whose section is gone shows no other section (a press held on it reaches none).
    void keyedSectionViewsFollowTheirSection_data() {
        QTest::addColumn<QStringList>("after");
        QTest::newRow("reversed") << QStringList{u"12"_s, u"11"_s, u"10"_s};
        QTest::newRow("a section gone") << QStringList{u"10"_s, u"12"_s};
        QTest::newRow("a section before") << QStringList{u"13"_s, u"10"_s, u"11"_s, u"12"_s};
        QTest::newRow("all new") << QStringList{u"13"_s, u"14"_s, u"15"_s};
    }
    void keyedSectionViewsFollowTheirSection() {
        QFETCH(const QStringList, after);
        SectionsController list;
        list.keys = QStringList{u"10"_s, u"11"_s, u"12"_s};
        TableView *table = list.tableView();
        table->resize(375, 440);
        table->show();
        table->reloadData();
        const QHash<int, QPointer<QWidget>> headers = shownSectionViews<BandHeader>(table);
        const QHash<int, QPointer<QWidget>> footers = shownSectionViews<TableViewHeaderFooterView>(table);
        QCOMPARE(headers.size(), 3);

        list.keys = after;
        table->reloadData();

        for (const auto &[before, now] :
             {std::pair(headers, shownSectionViews<BandHeader>(table)),
              std::pair(footers, shownSectionViews<TableViewHeaderFooterView>(table))}) {
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                const QByteArray key = QByteArray::number(it.key());
                if (now.contains(it.key()))
                    QVERIFY2(now.value(it.key()) == it.value(), key.constData());
                else
                    QVERIFY2(it.value()->isHidden(), key.constData());
            }
        }
    }

    // A row aimed at by the keyboard's focus, a finger held down and a screen reader stays with its item
    // through a reload that moves it; an item gone takes nothing with it and leaves the focus nearby.
    void aimStaysWithItsItemAcrossAReload_data() { KeyedReloadChecks::addCases(); }
    void aimStaysWithItsItemAcrossAReload() {
        ItemsController list;
        list.show(KeyedReloadChecks::kItems);
        KeyedReloadChecks::verifyAimSurvives(list.checked());
    }

    // After the aimed row's item left, later reloads bring new items: the focus, a held press and a screen
    // reader's object still reach none of them.
    void goneAimReachesNoNewItem_data() { KeyedReloadChecks::addLaterCases(); }
    void goneAimReachesNoNewItem() {
        ItemsController list;
        list.show(KeyedReloadChecks::kItems);
        KeyedReloadChecks::verifyGoneAimReachesNothing(list.checked());
    }

    // Items that share a key: the focused, touched and read row stays with the item of its turn while
    // their number holds, and tells that its item is gone when their number changes.
    void copiesOfAKey_data() { KeyedReloadChecks::addCopiesCases(); }
    void copiesOfAKey() {
        ItemsController list;
        list.show(KeyedReloadChecks::kItems);
        KeyedReloadChecks::verifyCopies(list.checked());
    }

    // The focus an alert, a sheet or a pushed screen took comes back to the item it was on, wherever it
    // stands now, or, once that item left, to the nearest row, told.
    void focusGivenBackFindsItsItem_data() { FocusGivenBackChecks::addCases(); }
    void focusGivenBackFindsItsItem() {
        auto *list = new ItemsController; // owned by the window it is shown in
        FocusGivenBackChecks::verifyGivenBack(list, list->checked());
    }

    // From an empty focus, the table is one Tab stop between the controls around it; the arrows, Home and
    // End move the focus within it and scroll it into view; Space and Return select as a tap does.
    void keyboardWalksTheTable() {
        using ListKeyboardChecks::Step;
        ItemsController list;
        list.items = ListKeyboardChecks::numbers(30);
        TableView *table = list.tableView();
        ListKeyboardChecks::Window window(table, 5 * 44);
        table->reloadData();
        const QStringList one{u"1"_s};
        ListKeyboardChecks::walk(
            window,
            [table](int row) {
                return table->cellForRow({0, row});
            },
            [&] { return list.selected; },
            {{Qt::Key_Tab, {}, u"field"_s, {}},
             {Qt::Key_Tab, {}, u"0"_s, {}},
             {Qt::Key_Down, {}, u"1"_s, {}},
             {Qt::Key_Down, {}, u"2"_s, {}},
             {Qt::Key_End, {}, u"29"_s, {}},
             {Qt::Key_Up, {}, u"28"_s, {}},
             {Qt::Key_Home, {}, u"0"_s, {}},
             {Qt::Key_Up, {}, u"0"_s, {}},
             {Qt::Key_Down, {}, u"1"_s, {}},
             {Qt::Key_Space, {}, u"1"_s, one},
             {Qt::Key_Return, {}, u"1"_s, one + one},
             {Qt::Key_Tab, {}, u"button"_s, one + one},
             {Qt::Key_Tab, Qt::ShiftModifier, u"1"_s, one + one},
             {Qt::Key_Tab, Qt::ShiftModifier, u"field"_s, one + one},
             {Qt::Key_Tab, {}, u"1"_s, one + one}});
    }

    void emptyTableIsNoTabStop() {
        ItemsController list;
        ListKeyboardChecks::Window window(list.tableView(), 5 * 44);
        list.tableView()->reloadData();
        ListKeyboardChecks::walk(
            window, [](int) { return nullptr; }, [&] { return list.selected; },
            {{Qt::Key_Tab, {}, u"field"_s, {}},
             {Qt::Key_Tab, {}, u"button"_s, {}},
             {Qt::Key_Tab, Qt::ShiftModifier, u"field"_s, {}}});
    }

    // A focused row that scrolls out of sight leaves the keyboard in the table, and comes back with the next
    // key; a reload that takes its item far down keeps it focused and on screen.
    void focusedRowLeavesTheScreenAndComesBack() {
        ItemsController list;
        TableView *table = list.show(ListKeyboardChecks::numbers(1000));
        QPointer<TableViewCell> row = table->cellForRow({0, 2});
        QVERIFY(ReloadChecks::giveFocus(row));
        table->setContentOffset(QPointF(0, 44 * 100));
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Down);
        QVERIFY(table->cellForRow({0, 3}) && table->cellForRow({0, 3})->hasFocus());

        row = table->cellForRow({0, 3});
        std::reverse(list.items.begin(), list.items.end());
        table->reloadData();
        QCOMPARE(table->cellForRow({0, 996}), row.data());
        QVERIFY(row->hasFocus());
        QCOMPARE(row->visibleRegion().boundingRect(), row->rect());
        QCOMPARE(table->currentIndexPath(), std::optional(IndexPath{0, 996}));
    }

    void rowHeightsChangeWithoutReconfiguringCells() {
        TableViewCell *below = m_table->cellForRow({0, 2});
        const int created = NumberCell::created;
        m_controller->tallRowHeight = 144;
        m_table->reloadRowHeights();
        QCOMPARE(m_table->cellForRow({0, 2}), below);
        QCOMPARE(below->geometry(), QRect(0, 30 + 44 + 144, 375, 44));
        QCOMPARE(m_table->cellForRow({0, 1})->geometry().height(), 144);
        QCOMPARE(NumberCell::created, created);
        QCOMPARE(m_table->contentSize().height(), 30.0 + 999 * 44 + 144);
    }

    void emptyFooterViewAndNoRows() {
        m_controller->rows = 0;
        m_table->setTableFooterView(new QWidget);
        QCOMPARE(m_table->visibleCells().size(), 0);
        QCOMPARE(m_table->contentSize().height(), 30.0); // the section header only
    }

private:
    // The headers or footers shown, by the section their text names.
    template <typename View> static QHash<int, QPointer<QWidget>> shownSectionViews(TableView *table) {
        QHash<int, QPointer<QWidget>> shown;
        for (View *view : table->contentView()->findChildren<View *>(Qt::FindDirectChildrenOnly)) {
            if (view->isHidden())
                continue;
            const QString text = textOf(view);
            shown.insert(text.section(u' ', -1).toInt(), view);
        }
        return shown;
    }
    static QString textOf(BandHeader *header) { return header->button->text(); }
    static QString textOf(TableViewHeaderFooterView *footer) { return footer->textLabel()->text(); }

    int rowOf(const TableViewCell *cell) const {
        for (const IndexPath &path : m_table->indexPathsForVisibleRows())
            if (m_table->cellForRow(path) == cell)
                return path.row;
        return -1;
    }

    std::unique_ptr<NumbersController> m_controller;
    TableView *m_table = nullptr;
};

QTEST_MAIN(TableViewTest)
#include "tst_tableview.moc"
