// How long one frame of scrolling a 1,000-row table takes, and how many row widgets it keeps alive.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_TableScroll
#include "platform/ui/Animations.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"

#include <QLabel>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {
class RowCell : public TableViewCell {};

// One thousand rows, each from the cell type registered in viewDidLoad; cellForRow dequeues by
// that same identifier, so the two strings must match.
class ThousandRows : public TableViewController {
public:
    int numberOfRows(TableView *, int) override { return 1000; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override {
        auto *cell = table->dequeueReusableCell(u"RowCell"_s, path);
        cell->textLabel()->setText(u"记录 %1"_s.arg(path.row));
        return cell;
    }

protected:
    void viewDidLoad() override { tableView()->registerCell<RowCell>(u"RowCell"_s); }
};
} // namespace

class TableScrollBench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scrollWholeList() {
        Animations::setEnabled(false);
        ThousandRows controller;
        TableView *table = controller.tableView();
        table->resize(375, 812);
        table->show();
        table->reloadData();
        // QBENCHMARK repeats this block: each pass steps the offset 44 at a time from 0 to 43,340
        // (986 offsets), then jumps back to 0, so every pass starts at the top.
        QBENCHMARK {
            for (int y = 0; y <= 44 * 985; y += 44)
                table->setContentOffset(QPointF(0, y));
            table->setContentOffset(QPointF(0, 0));
        }
        // Counts the ReusableView instances still alive once scrolling is done, which shows how
        // many row widgets the table kept rather than one per row.
        qInfo("row widgets alive after scrolling: %d", ReusableView::liveCount());
    }
};

QTEST_MAIN(TableScrollBench)
#include "bench_TableScroll.moc"
