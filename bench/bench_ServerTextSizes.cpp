// Replies of hostile size on the screens that show them, as the member has them: the account history with
// 50,000 and 100,000 records, and a message thread of 100,000 messages or of one 5 MB message without
// spaces. The demo platform serves them from its own process over HTTP; the screens are hosted in a real
// window. A 1 ms heartbeat on the UI thread runs from the member's action (a type picked, a thread opened)
// until the rows are shown and a moment after; per case it prints the reply's size, when the rows showed
// and the longest UI-thread stall (goal: at most 100 ms each), and for 100,000 game records the memory the
// load took at its peak beside the reply's size (goal: at most ten times the reply).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_ServerTextSizes [TEXT...]: with texts, only the cases
// whose names hold one of them. A case whose rows never showed fails the run, as does a run of no case.
#include "support/UiStall.h"
#include "support/screen/ScreenHost.h"

#include "history/view/AccountHistoryController.h"
#include "history/view/AccountHistoryHeaderView.h"
#include "history/view/TransferTypeController.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "platform/ui/TableView.h"
#include "profile/view/MessageDetailController.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int settleMs = 300; // the heartbeat goes on this long after the rows show
constexpr int waitLimitMs = 120000;

struct Figures {
    bool shown = false;
    double rowsAfter = 0;
    double longestStall = 0;
    qint64 peakGrowth = 0;
};

// Runs `act` under the heartbeat and waits for `shown`, then lets the screen settle.
Figures measure(const std::function<void()> &act, const std::function<bool()> &shown) {
    bench::Heartbeat heartbeat;
    const qint64 before = bench::residentBytes();
    bench::resetPeakResident();
    heartbeat.start();
    act();
    Figures figures;
    figures.shown = QTest::qWaitFor(shown, waitLimitMs);
    figures.rowsAfter = heartbeat.elapsedMs();
    QTest::qWait(settleMs);
    figures.longestStall = heartbeat.stop();
    figures.peakGrowth = bench::peakResidentBytes() - before;
    return figures;
}

double megabytes(qint64 bytes) {
    return double(bytes) / 1e6;
}

// The cases run, and those that could not measure.
int g_cases = 0;
int g_failed = 0;

void report(const char *name, qsizetype replyBytes, const Figures &figures) {
    ++g_cases;
    if (!figures.shown) {
        ++g_failed;
        std::printf("%-40s failed: the rows never showed\n", name);
        return;
    }
    std::printf("%-40s reply %6.1f MB  rows after %8.1f ms  longest UI stall %7.1f ms %s\n", name,
                megabytes(replyBytes), figures.rowsAfter, figures.longestStall,
                figures.longestStall <= 100 ? "ok" : "OVER");
}

// The reply the screen gets, fetched once beside it for its size.
qsizetype replySize(ScreenHost &host, const QString &token, const QString &endpoint,
                    QMap<QString, QString> fields) {
    fields.insert(u"api_key"_s, host.demo.apiKey());
    fields.insert(u"username"_s, DemoPlatform::demoUser);
    fields.insert(u"token"_s, token);
    return host.demo.post(u"/api/player_center/"_s + endpoint, fields).size();
}

// The member picks the type in the header's sheet, as a tap does.
void pickType(AccountHistoryController *screen, int row) {
    QTest::mouseClick(screen->headerView()->typeBtn(), Qt::LeftButton);
    if (auto *sheet = qobject_cast<TransferTypeController *>(screen->presentedViewController()))
        sheet->tableView()->selectRow(kit::IndexPath::forRow(row, 0));
}

bool rowsShown(kit::TableView *table, int rows) {
    return table->numberOfRows(0) >= rows && !table->visibleCells().isEmpty();
}

// The history screen open and settled on its first type; then the platform has `count` records of `type`
// and the member picks that type.
void history(ScreenHost &host, const char *name, const QString &type, int row, int count, bool withMemory) {
    if (!host.reset())
        return report(name, 0, {});
    const QString token = host.logIn();
    auto *screen = host.show(new AccountHistoryController());
    // Its first query answered: the screen alone holds the view model again.
    if (!QTest::qWaitFor([screen] { return screen->bodyViewModel().shared_from_this().use_count() == 2; }) ||
        !host.demo.addHistoryRecords(type, count))
        return report(name, 0, {});
    QTest::qWait(settleMs);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const qsizetype bytes =
        replySize(host, token, u"getPlayerReports"_s,
                  {{u"trans_type"_s, type}, {u"time_from"_s, today}, {u"time_to"_s, today}});
    const Figures figures =
        measure([&] { pickType(screen, row); }, [&] { return rowsShown(screen->mainTableView(), count); });
    report(name, bytes, figures);
    if (withMemory && figures.shown)
        std::printf("%-40s memory taken at the peak %6.1f MB = %.1f x the reply %s\n", "",
                    megabytes(figures.peakGrowth), double(figures.peakGrowth) / double(bytes),
                    figures.peakGrowth <= 10 * bytes ? "ok" : "OVER");
}

// A thread opened from a settled stack, after the platform has `count` more messages in it.
void thread(ScreenHost &host, const char *name, int count, int length) {
    const QString messageId = u"7001"_s;
    if (!host.reset())
        return report(name, 0, {});
    const QString token = host.logIn();
    auto *warmUp = new MessageDetailController();
    warmUp->setMessageId(u"7002"_s);
    host.show(warmUp);
    if (!QTest::qWaitFor([warmUp] { return warmUp->tableView()->numberOfRows(0) > 0; }) ||
        !host.demo.addThreadMessages(messageId, count, length))
        return report(name, 0, {});
    QTest::qWait(settleMs);
    const qsizetype bytes = replySize(host, token, u"message"_s, {{u"messageId"_s, messageId}});
    MessageDetailController *screen = nullptr;
    const Figures figures = measure(
        [&] {
            screen = new MessageDetailController();
            screen->setMessageId(messageId);
            host.push(screen);
        },
        [&] { return rowsShown(screen->tableView(), count); });
    report(name, bytes, figures);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScreenHost host;
    if (!host.start())
        return 1;
    const QStringList wanted = app.arguments().mid(1);
    const auto runs = [&](const char *name) {
        return wanted.isEmpty() || std::any_of(wanted.begin(), wanted.end(), [name](const QString &text) {
                   return QString::fromUtf8(name).contains(text);
               });
    };
    std::printf("goal: every longest UI stall at most 100 ms; memory at most 10 x the reply\n");
    // The memory case first, while the heap holds nothing freed by an earlier case.
    for (const auto &[name, type, row, count, withMemory] :
         {std::tuple{"history: 100,000 game records", u"game"_s, 5, 100000, true},
          std::tuple{"history: 50,000 cashback records", u"cashback"_s, 0, 50000, false},
          std::tuple{"history: 100,000 cashback records", u"cashback"_s, 0, 100000, false}}) {
        if (runs(name))
            history(host, name, type, row, count, withMemory);
    }
    for (const auto &[name, count, length] :
         {std::tuple{"thread: one message, 5 MB without spaces", 1, 5 << 20},
          std::tuple{"thread: 100,000 messages", 100000, 0}}) {
        if (runs(name))
            thread(host, name, count, length);
    }
    if (g_cases == 0)
        std::printf("no case measured\n");
    return g_cases == 0 || g_failed > 0 ? 1 : 0;
}
