// Scrolling the account history's record table: 1,000 records of one type from the demo platform's bench
// seed, one step per frame (scroll, then paint), against a bare QTableView that is shown and draws the same
// rows with the same four texts in columns of the same widths, in alternating blocks in one run. Prints per
// side the mean and 95th-percentile frame and the instructions per frame (see FrameBench.h); goals: the
// history table within 1.2x the bare table, p95 under 8 ms.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_AccountHistoryScroll [--frames N]
#include "support/DemoPlatform.h"
#include "support/FrameBench.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/view/NavigationController.h"
#include "history/view/AccountHistoryBaseCell.h"
#include "history/view/AccountHistoryBaseLabel.h"
#include "history/view/AccountHistoryController.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/AppImages.h"
#include "shell/AppRegistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal step = 7; // points per frame: rows enter and leave every few frames

// The texts of every record, four to a row, in Qt's own table with the row's column widths.
std::unique_ptr<QTableView> bareTable(AccountHistoryController *screen, kit::TableView *table) {
    auto bare = std::make_unique<QTableView>();
    auto *model = new QStandardItemModel(0, 4, bare.get());
    for (const AccountHistoryBodyModel &record : screen->bodyViewModel().modelData) {
        QList<QStandardItem *> row;
        for (const QString &text :
             {record.date, record.gamePlatform, record.original_bet_amount, record.betAmount}) {
            auto *item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            row << item;
        }
        model->appendRow(row);
    }
    bare->setModel(model);
    bare->setFrameShape(QFrame::NoFrame);
    bare->horizontalHeader()->hide();
    bare->verticalHeader()->hide();
    bare->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    bare->verticalHeader()->setDefaultSectionSize(int(AccountHistoryController::rowHeight));
    bare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    bare->setShowGrid(false);
    if (auto *row = qobject_cast<AccountHistoryBaseCell *>(table->visibleCells().value(0))) {
        bare->setFont(row->columnLabel(0)->font());
        for (int column = 0; column < row->columnCount(); ++column)
            bare->setColumnWidth(column, row->columnLabel(column)->width());
    }
    bare->resize(table->viewport()->size());
    bare->show();
    if (!QTest::qWaitForWindowExposed(bare.get()))
        std::fprintf(stderr, "the bare table was never shown\n");
    return bare;
}

bool logIn(DemoPlatform &demo) {
    const QJsonObject result = demo.call(u"login"_s, {{u"username"_s, DemoPlatform::demoUser},
                                                      {u"password"_s, DemoPlatform::demoPassword}})
                                   .value(u"result")
                                   .toObject();
    UserAccount account{result.value(u"playerName").toString(), result.value(u"playerId").toString(),
                        result.value(u"token").toString(), UserAccount::currentTime()};
    return !account.token.isEmpty() && account.save();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::FrameBench bench(argc, argv);
    TestEnvironment::init();
    registerAppImages();
    registerAppClasses();
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());

    DemoPlatform demo;
    // The first type the screen shows is cashback: it asks for those records first.
    if (!demo.start({u"--bench-history"_s, u"cashback"_s}) || !demo.reset())
        return 1;
    TestEnvironment::useBaseUrl(demo.baseUrl(), demo.apiKey());
    if (!logIn(demo))
        return 1;

    kit::Window window;
    auto *screen = new AccountHistoryController();
    window.setRootViewController(new NavigationController(screen));
    window.makeKeyAndVisible();
    if (!QTest::qWaitFor([screen] { return screen->bodyViewModel().modelData.size() >= 1000; }, 20000)) {
        std::fprintf(stderr, "the 1,000 records did not arrive\n");
        return 1;
    }
    kit::TableView *table = screen->mainTableView();
    QTest::qWait(50);

    const std::unique_ptr<QTableView> bare = bareTable(screen, table);
    QScrollBar *bareBar = bare->verticalScrollBar();
    const int livingBefore = kit::ReusableView::liveCount();
    int mostLiving = livingBefore;
    bench.compare(u"history table"_s,
                  {[&](int frame) {
                       table->setContentOffset(
                           QPointF(0, bench::bounce(frame, step, table->maximumContentOffset().y())));
                       mostLiving = std::max(mostLiving, kit::ReusableView::liveCount());
                   },
                   table->viewport()},
                  {[&](int frame) { bareBar->setValue(int(bench::bounce(frame, step, bareBar->maximum()))); },
                   bare->viewport()});
    const int code = bench.finish();
    std::printf("goal: the history table within 1.2x the bare table, p95 under 8 ms\n");
    std::printf("row widgets alive: %d at the start, at most %d while scrolling\n", livingBefore, mostLiving);
    return code;
}
