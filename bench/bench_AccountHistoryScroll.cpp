// Scrolling the account history's record table: 1,000 records of one type from the demo platform's bench
// seed, one step per frame (scroll, then paint), against a bare QListView of 1,000 rows with the same texts,
// frames alternating between the two. Prints the ratio of the mean frame times (goal: at most 1.2) and the
// history table's 95th-percentile frame time (goal: under 8 ms).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_AccountHistoryScroll
#include "support/DemoPlatform.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/view/NavigationController.h"
#include "history/view/AccountHistoryController.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/AppImages.h"
#include "shell/AppRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int frames = 600;
constexpr qreal step = 7; // points per frame: rows enter and leave every few frames

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

double mean(const std::vector<double> &values) {
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum / double(values.size());
}

// One frame: move by a step (back to the top at the end) and paint now.
template <class Scroll> double frame(QWidget *painted, Scroll scroll) {
    QElapsedTimer timer;
    timer.start();
    scroll();
    painted->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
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

    QStringList texts;
    for (const AccountHistoryBodyModel &record : screen->bodyViewModel().modelData)
        texts << QStringList{record.date, record.gamePlatform, record.original_bet_amount, record.betAmount}
                     .join(u"  ");
    QStringListModel model(texts);
    QListView list;
    list.setModel(&model);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.setUniformItemSizes(true);
    list.setStyleSheet(u"QListView::item { height: 50px; }"_s);
    list.resize(table->size());
    list.show();

    std::vector<double> history;
    std::vector<double> bare;
    const int livingBefore = kit::ReusableView::liveCount();
    int mostLiving = livingBefore;
    qreal offset = 0;
    for (int i = 0; i < frames; ++i) {
        offset += step;
        if (offset > table->maximumContentOffset().y())
            offset = 0;
        history.push_back(frame(table->viewport(), [&] { table->setContentOffset(QPointF(0, offset)); }));
        bare.push_back(frame(list.viewport(), [&] { list.verticalScrollBar()->setValue(int(offset)); }));
        mostLiving = std::max(mostLiving, kit::ReusableView::liveCount());
    }

    std::printf("frames: %d of each, %.0f points per step\n", frames, step);
    std::printf("history table: mean %.3f ms, p95 %.3f ms (goal: p95 under 8 ms)\n", mean(history),
                percentile(history, 0.95));
    std::printf("bare QListView: mean %.3f ms, p95 %.3f ms\n", mean(bare), percentile(bare, 0.95));
    std::printf("ratio of means: %.2f (goal: at most 1.2)\n", mean(history) / mean(bare));
    std::printf("row widgets alive: %d at the start, at most %d while scrolling\n", livingBefore, mostLiving);
    return 0;
}
