// Replies of hostile size: a thread holding one 5 MB message without spaces, a thread of 100,000 messages
// and 100,000 history records. Each reply comes over HTTP from a local server and goes through the request
// layer as on a screen, then the first row is drawn; prints the time to the outcome, the longest gap
// between ticks of a 1 ms UI-thread timer meanwhile, the first row's time and the longest UI-thread stall
// per reply (goal: at most 100 ms each).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_ServerTextSizes
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"

#include "history/view/AccountHistoryCashbackCell.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "profile/view/MessageDetailBodyCell.h"
#include "profile/view/MessageDetailBubble.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"
#include "shell/AppImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal screenWidth = 375;

double timed(const std::function<void()> &step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

QByteArray envelope(const QJsonArray &result) {
    const QJsonObject object{
        {u"success"_s, true}, {u"code"_s, 0}, {u"message"_s, u""_s}, {u"result"_s, result}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray thread(int messages, const QString &text) {
    QJsonArray list;
    for (int i = 0; i < messages; ++i)
        list.append(QJsonObject{{u"date"_s, u"2026-12-01 10:%1:00"_s.arg(i % 60, 2, 10, QChar(u'0'))},
                                {u"message"_s, messages == 1 ? text : text + QString::number(i)},
                                {u"flag"_s, i % 2 ? u"admin"_s : u"player"_s}});
    return envelope(list);
}

QByteArray history(int records) {
    QJsonArray list;
    for (int i = 0; i < records; ++i)
        list.append(QJsonObject{{u"request_date"_s, u"2026-12-01 10:00:00"_s},
                                {u"game_platform"_s, u"平台%1"_s.arg(i % 40)},
                                {u"bet_amount"_s, u"%1.00"_s.arg(i)},
                                {u"original_bet_amount"_s, u"%1.50"_s.arg(i)},
                                {u"amount"_s, u"%1.25"_s.arg(i)},
                                {u"id"_s, QString::number(i)}});
    return envelope(list);
}

struct ReplyTimes {
    double total = 0;        // from sending to the outcome
    double longestStall = 0; // the longest the UI thread was busy meanwhile
    bool succeeded = false;
};

// Sends the view model's request to a server answering with `body` and runs the event loop until its
// outcome, watching how late a 1 ms timer fires.
template <class ViewModel>
ReplyTimes replyStep(ScriptedApiServer &server, ViewModel &viewModel, const QByteArray &body) {
    server.setReply(body);
    ReplyTimes times;
    QElapsedTimer clock;
    QTimer tick;
    tick.setInterval(1);
    qint64 last = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        times.longestStall = std::max(times.longestStall, double(now - last) / 1e6);
        last = now;
    });
    QEventLoop loop;
    clock.start();
    tick.start();
    viewModel.request(true, [&](const RequestOutcome &outcome) {
        times.succeeded = outcome.isSuccess();
        loop.quit();
    });
    loop.exec();
    times.total = double(clock.nsecsElapsed()) / 1e6;
    // The outcome's own step ends the loop before the timer can see it.
    times.longestStall = std::max(times.longestStall, double(clock.nsecsElapsed() - last) / 1e6);
    return times;
}

template <class Cell, class Item> double firstRow(const Item &item, qreal height) {
    Cell cell;
    cell.resize(int(screenWidth), int(std::max<qreal>(height, 60)));
    return timed([&] {
        cell.setItem(item);
        cell.repaint();
    });
}

void report(const char *name, qsizetype bytes, const ReplyTimes &reply, double row) {
    const double stall = std::max(reply.longestStall, row);
    std::printf("%-34s %5.1f MB  outcome after %8.1f ms  UI stall meanwhile %7.1f ms  first row %7.1f ms"
                "  longest stall %7.1f ms %s\n",
                name, double(bytes) / 1e6, reply.total, reply.longestStall, row, stall,
                stall <= 100 ? "ok" : "OVER");
}

// A reply that brought no rows has no first row to time: the case is reported as failed.
bool reportFailure(const char *name, const ReplyTimes &reply, bool noRows) {
    if (reply.succeeded && !noRows)
        return false;
    std::printf("%-34s failed: the reply brought no rows\n", name);
    return true;
}

void messages(ScriptedApiServer &server, const char *name, int count, const QString &text) {
    const QByteArray body = thread(count, text);
    auto viewModel = std::make_shared<MessageDetailBodyViewModel>();
    viewModel->metrics = {screenWidth, &MessageDetailBubble::textSize};
    const ReplyTimes reply = replyStep(server, *viewModel, body);
    if (reportFailure(name, reply, viewModel->modelData.isEmpty()))
        return;
    const MessageDetailBodyModel &first = viewModel->modelData.first();
    report(name, body.size(), reply, firstRow<MessageDetailBodyCell>(std::optional(first), first.cellHeight));
}

void records(ScriptedApiServer &server, const char *name, int count) {
    const QByteArray body = history(count);
    auto viewModel = std::make_shared<AccountHistoryBodyViewModel>();
    const ReplyTimes reply = replyStep(server, *viewModel, body);
    if (reportFailure(name, reply, viewModel->modelData.isEmpty()))
        return;
    report(name, body.size(), reply,
           firstRow<AccountHistoryCashbackCell>(std::optional(viewModel->modelData.first()), 50));
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnvironment::init();
    registerAppImages();

    ScriptedApiServer server;
    if (!server.start())
        return 1;
    TestEnvironment::useBaseUrl(server.baseUrl(), u"bench"_s);
    messages(server, "one message, 5 MB without spaces", 1, QString(5 * 1024 * 1024, u'x'));
    messages(server, "100,000-message thread", 100000, u"您好，您的存款已经到账，请查收。"_s);
    records(server, "100,000 history records", 100000);
    return 0;
}
