/*
 * Drives a RefreshHeader placed on the table of a three-row list, checking its state, label texts,
 * and the table's inset and offset. init builds a fresh list, table and header before each test
 * and counts each run of the refreshing action in m_runs. Tests that need real geometry call
 * showTable first. Animations stay off, except in one test that turns them on and back off.
 */
#include "platform/ui/Animations.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableViewController.h"

#include "support/KitGestures.h"

#include <QLabel>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {
// Three rows are shorter than the 500-pixel-tall table from showTable, so the pulls run over a
// list that does not fill the view.
class ShortList : public TableViewController {
public:
    int numberOfRows(TableView *, int) override { return 3; }
};
} // namespace

class RefreshHeaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        m_list = std::make_unique<ShortList>();
        m_table = m_list->tableView();
        m_header = new RefreshHeader(m_table);
        m_runs = 0;
        m_header->setRefreshingAction([this] { ++m_runs; });
    }
    void cleanup() { m_list.reset(); }

    void beginRunsTheActionOnceEvenWhenNotShown() {
        QVERIFY(!m_table->isVisible());
        m_header->beginRefreshing();
        QVERIFY(m_header->isRefreshing());
        // The action does not run inside beginRefreshing; the count rises only once the event loop
        // turns.
        QCOMPARE(m_runs, 0); // after the caller has finished
        QCOMPARE(m_header->stateLabel()->text(), u"正在刷新数据中..."_s);
        // A second begin while already refreshing; the count is then checked at 1.
        m_header->beginRefreshing();
        QTRY_COMPARE(m_runs, 1);
        m_header->endRefreshing();
        QVERIFY(!m_header->isRefreshing());
        QCOMPARE(m_header->stateLabel()->text(), u"下拉可以刷新"_s);
        QCOMPARE(m_table->contentInset().top(), 0.0);
    }

    // The header slides away with animations on too, also over a list shorter than the view.
    void endingSlidesTheHeaderAwayWhenAnimated() {
        showTable();
        Animations::setEnabled(true);
        m_header->beginRefreshing();
        QTRY_COMPARE(m_runs, 1);
        // While refreshing, the table is scrolled by the header's height, a negative offset, so
        // the header stays in view.
        QCOMPARE(m_table->contentOffset().y(), -RefreshHeader::height());
        m_header->endRefreshing();
        // The longer timeout gives the animated slide time to finish.
        QTRY_COMPARE_WITH_TIMEOUT(m_table->contentOffset().y(), 0.0, 5000);
        // The setting is global, so later tests rely on it being off again.
        Animations::setEnabled(false);
    }

    void pullPastTheHeaderAndRelease() {
        showTable();
        // A 300-pixel drag down in 20 steps, with false passed, pulls past the header into
        // Pulling.
        KitGestures::drag(m_table, QPoint(100, 40), QPoint(100, 340), 20, false);
        QCOMPARE(m_header->state(), RefreshHeader::State::Pulling);
        QCOMPARE(m_header->stateLabel()->text(), u"松开立即刷新"_s);
        // Releasing at the drag's end point starts refreshing.
        QTest::mouseRelease(m_table->viewport(), Qt::LeftButton, {}, QPoint(100, 340), 16);
        QVERIFY(m_header->isRefreshing());
        QTRY_COMPARE(m_runs, 1);
        QCOMPARE(m_table->contentOffset().y(), -RefreshHeader::height());
        QVERIFY(m_header->isVisible());
        m_header->endRefreshing();
        QCOMPARE(m_table->contentOffset().y(), 0.0);
    }

    void shortPullSpringsBack() {
        showTable();
        // A 40-pixel drag, called without the false argument the pull test passes, leaves the
        // header Idle; the offset returns to 0.
        KitGestures::drag(m_table, QPoint(100, 40), QPoint(100, 80), 4);
        QTRY_COMPARE(m_table->contentOffset().y(), 0.0);
        QCOMPARE(m_header->state(), RefreshHeader::State::Idle);
        QCOMPARE(m_runs, 0);
    }

private:
    void showTable() {
        m_table->resize(375, 500);
        m_table->show();
        // Reloaded after show, so rows are laid out at 375 by 500.
        m_table->reloadData();
    }

    std::unique_ptr<ShortList> m_list;
    TableView *m_table = nullptr;
    RefreshHeader *m_header = nullptr;
    int m_runs = 0;
};

QTEST_MAIN(RefreshHeaderTest)
#include "tst_refreshheader.moc"
