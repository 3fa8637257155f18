// Replies of hostile size on the UI thread: a thread holding one 5 MB message without spaces, a thread of
// 100,000 messages and 100,000 history records. Each reply is parsed and mapped as the HTTP client and the
// reply step do it, then the first row is drawn; prints each step's time and the longest UI-thread stall
// per reply (goal: at most 100 ms each).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_ServerTextSizes
#include "support/TestEnvironment.h"

#include "history/view/AccountHistoryCashbackCell.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "profile/view/MessageDetailBodyCell.h"
#include "profile/view/MessageDetailBubble.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"
#include "shell/AppImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// The HTTP client's parse and the request's reply step, as they run when the reply arrives.
template <class ViewModel> double replyStep(ViewModel &viewModel, const QByteArray &body) {
    return timed([&] {
        const std::optional<QJsonValue> value = kit::Json::parseFragment(body);
        viewModel.handleResult(kit::Json(*value)["result"]);
    });
}

template <class Cell, class Item> double firstRow(const Item &item, qreal height) {
    Cell cell;
    cell.resize(int(screenWidth), int(std::max<qreal>(height, 60)));
    return timed([&] {
        cell.setItem(item);
        cell.repaint();
    });
}

void report(const char *name, int bytes, double reply, double row) {
    std::printf("%-34s %9.1f MB  reply %8.1f ms  first row %8.1f ms  longest stall %8.1f ms %s\n", name,
                bytes / 1e6, reply, row, std::max(reply, row), std::max(reply, row) <= 100 ? "ok" : "OVER");
}

void messages(const char *name, int count, const QString &text) {
    const QByteArray body = thread(count, text);
    MessageDetailBodyViewModel viewModel;
    viewModel.metrics = {screenWidth, &MessageDetailBubble::textSize};
    const double reply = replyStep(viewModel, body);
    const MessageDetailBodyModel &first = viewModel.modelData.first();
    report(name, int(body.size()), reply,
           firstRow<MessageDetailBodyCell>(std::optional(first), first.cellHeight));
}

void records(const char *name, int count) {
    const QByteArray body = history(count);
    AccountHistoryBodyViewModel viewModel;
    const double reply = replyStep(viewModel, body);
    report(name, int(body.size()), reply,
           firstRow<AccountHistoryCashbackCell>(std::optional(viewModel.modelData.first()), 50));
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnvironment::init();
    registerAppImages();

    messages("one message, 5 MB without spaces", 1, QString(5 * 1024 * 1024, u'x'));
    messages("100,000-message thread", 100000, u"您好，您的存款已经到账，请查收。"_s);
    records("100,000 history records", 100000);
    return 0;
}
