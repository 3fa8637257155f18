#include "platform/ui/Animations.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include "support/KitGestures.h"

#include <QLabel>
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
    QList<IndexPath> selected;

    std::optional<qreal> heightForRow(TableView *, const IndexPath &path) override {
        return path.row == 1 ? tallRowHeight : 44;
    }

    int numberOfSections(TableView *) override { return sections; }
    int numberOfRows(TableView *, int) override { return rows; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override {
        auto *cell = table->dequeueReusableCell(u"NumberCell"_s, path);
        cell->textLabel()->setText(QString::number(path.row));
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
    std::unique_ptr<NumbersController> m_controller;
    TableView *m_table = nullptr;
};

QTEST_MAIN(TableViewTest)
#include "tst_tableview.moc"
