// A thread is laid out with the metrics the screen had when it asked for it, short or long, however the
// screen changes them while the reply is on its way or being measured on the HTTP client's worker.
#include "support/RequestWatch.h"
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"

#include "platform/core/HttpClient.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {
QByteArray threadEnvelope(int count) {
    QJsonArray messages;
    for (int i = 0; i < count; ++i)
        messages.append(QJsonObject{{u"date"_s, u"2024-03-0%1 10:00:00"_s.arg(1 + i % 9)},
                                    {u"message"_s, QString(u"消息 %1 "_s.arg(i) + QString(60, u'字'))},
                                    {u"flag"_s, i % 2 ? u"admin"_s : u"player"_s}});
    return QJsonDocument(QJsonObject{{u"success"_s, true}, {u"result"_s, messages}})
        .toJson(QJsonDocument::Compact);
}

// Metrics whose every text measures `side` square; they note whether they ran off the UI thread.
MessageLayoutMetrics fixedMetrics(qreal width, qreal side, std::shared_ptr<std::atomic<bool>> offUiThread) {
    QThread *uiThread = QThread::currentThread();
    return {width, [side, uiThread, offUiThread](const QString &, qreal) {
                if (QThread::currentThread() != uiThread)
                    *offUiThread = true;
                return QSizeF(side, side);
            }};
}
} // namespace

class tst_MessageDetailBodyViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void laidOutWithTheMetricsOfTheRequest_data();
    void laidOutWithTheMetricsOfTheRequest();

private:
    ScriptedApiServer m_server;
};

void tst_MessageDetailBodyViewModel::initTestCase() {
    TestEnvironment::init();
    QVERIFY(m_server.start());
    TestEnvironment::useBaseUrl(m_server.baseUrl());
}

void tst_MessageDetailBodyViewModel::laidOutWithTheMetricsOfTheRequest_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("short thread") << 4 << false;
    QTest::newRow("long thread") << 2000 << true;
}

void tst_MessageDetailBodyViewModel::laidOutWithTheMetricsOfTheRequest() {
    QFETCH(int, count);
    QFETCH(bool, onWorker);
    const QByteArray body = threadEnvelope(count);
    QCOMPARE(body.size() >= kit::HttpClient::workerBodySize, onWorker);
    m_server.setReply(body);
    m_server.holdRequestsTo("message");

    constexpr qreal width = 300;
    constexpr qreal side = 30;
    auto offUiThread = std::make_shared<std::atomic<bool>>(false);
    auto viewModel = std::make_shared<MessageDetailBodyViewModel>();
    viewModel->messageId = u"7002"_s;
    viewModel->metrics = fixedMetrics(width, side, offUiThread);
    RequestWatch watch;
    viewModel->request(true, nullptr, watch.overlay(), watch.completion());
    QTRY_COMPARE_WITH_TIMEOUT(m_server.heldCount(), 1, 15000);
    // The screen turns and measures anew meanwhile: the request keeps what it was sent with.
    viewModel->metrics = fixedMetrics(2 * width, 2 * side, offUiThread);
    m_server.releaseHeld();

    QVERIFY(watch.waitForEnd());
    QVERIFY(watch.outcome().isSuccess());
    QCOMPARE(viewModel->modelData.size(), count);
    QCOMPARE(offUiThread->load(), onWorker);
    const qreal bubble = side + 2 * MessageDetailBodyModel::bubblePadding;
    for (const MessageDetailBodyModel &message : std::as_const(viewModel->modelData)) {
        QCOMPARE(message.textFrame.size(), QSizeF(bubble, bubble));
        QCOMPARE(message.dateFrame.width(), width);
        if (!message.isOperator())
            QCOMPARE(message.iconFrame.right(), width - MessageDetailBodyModel::margin);
    }
    // Oldest first: the platform sent the newest first.
    QVERIFY(viewModel->modelData.first().message.startsWith(u"消息 %1 "_s.arg(count - 1)));
}

QTEST_MAIN(tst_MessageDetailBodyViewModel)
#include "tst_MessageDetailBodyViewModel.moc"
