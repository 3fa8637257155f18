// The HTTP client against the demo platform: form encoding, the GET query, failures in our own words,
// statuses with bodies, upload progress and replies for a client that has gone; against raw servers: no
// POST sent twice, and no trickle that holds a request for ever.
#include "support/DemoPlatform.h"
#include "support/RawHttpServer.h"
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"

#include "platform/core/HttpClient.h"
#include "platform/core/Json.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>

using kit::HttpClient;
using kit::JsonReply;
using namespace Qt::StringLiterals;

namespace {
// Waits for one reply of `client`.
struct ReplyWaiter {
    // Empty until the completion runs. Set once per waiter; each test creates a new waiter for
    // each request.
    std::optional<JsonReply> reply;
    HttpClient::Completion completion() {
        // The lambda keeps a pointer to this waiter, so the waiter has to outlive any call of the
        // completion.
        return [this](const JsonReply &r) { reply = r; };
    }
    bool wait() {
        // qWaitFor keeps processing events while it polls, which is how a completion queued to
        // this thread gets to run. It returns false after 15 s, which the tests turn into a
        // failure.
        return QTest::qWaitFor([this] { return reply.has_value(); }, 15000);
    }
};

QString apiAddress(const DemoPlatform &demo, const QString &endpoint) {
    // Plain concatenation, so apiBaseUrl() must already end where an endpoint name can follow.
    return demo.apiBaseUrl() + endpoint;
}

// Stands for what a completion keeps alive (a view model, a screen's load): notes the thread that lets go
// of it.
class Keepsake {
public:
    // Holds a reference to an atomic owned by the test. The atomic must outlive every Keepsake
    // made from it.
    explicit Keepsake(std::atomic<QThread *> &goneOn) : m_goneOn(goneOn) {}
    // Atomic store, because the destructor may run on any thread, and recording that thread is the
    // point of the check.
    ~Keepsake() { m_goneOn = QThread::currentThread(); }

private:
    std::atomic<QThread *> &m_goneOn;
};
} // namespace

class tst_HttpClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void percentEncode_data();
    void percentEncode();
    void formBodyArrivesIntact();
    void getPutsFieldsIntoTheQuery();
    void transportFailures_data();
    void transportFailures();
    void errorStatusWithJsonIsParsed();
    void anyStatusWithJsonIsAReply_data();
    void anyStatusWithJsonIsAReply();
    void postIsNeverResent_data();
    void postIsNeverResent();
    void tricklingReplyEndsInTime_data();
    void tricklingReplyEndsInTime();
    void invalidAddressFailsLater();
    void refusedConnection();
    void timeOut();
    void uploadReportsProgress();
    void destroyedClientCallsNothing();
    void largeReplyIsDecodedAwayAndKeepsItsTurn();
    void whatARequestHoldsIsLetGoOnTheAppThread_data();
    void whatARequestHoldsIsLetGoOnTheAppThread();

private:
    // One demo platform serves the whole run: it is started in initTestCase and reset before each
    // test.
    DemoPlatform m_demo;
};

void tst_HttpClient::initTestCase() {
    TestEnvironment::init();
    QVERIFY(m_demo.start());
}

void tst_HttpClient::init() {
    // Time-outs and dropped connections end replies mid-body: the client never reads one Qt has closed.
    QTest::failOnWarning(QRegularExpression(u"device not open"_s));
    // Every test starts from a reset demo platform; a failed reset fails that test before it runs.
    QVERIFY(m_demo.reset());
}

void tst_HttpClient::percentEncode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");
    // Unreserved ASCII letters, digits and -._~ pass through unchanged; every other character
    // becomes %XX escapes of its UTF-8 bytes, in upper-case hex.
    QTest::newRow("unreserved stay") << QStringLiteral("Az09-._~") << QByteArray("Az09-._~");
    // '+' is escaped, so a server decoding the form cannot read it as a space.
    QTest::newRow("plus") << QStringLiteral("1+1") << QByteArray("1%2B1");
    QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c") << QByteArray("a%26b%3Dc");
    // A space becomes %20, never '+'.
    QTest::newRow("space") << QStringLiteral("a b") << QByteArray("a%20b");
    QTest::newRow("slash, query, fragment, percent") << QStringLiteral("/?#%") << QByteArray("%2F%3F%23%25");
    QTest::newRow("Chinese") << QStringLiteral("中") << QByteArray("%E4%B8%AD");
    QTest::newRow("ASCII around Chinese") << QStringLiteral("a 中b~") << QByteArray("a%20%E4%B8%ADb~");
    // A character outside the basic plane, held in QString as a surrogate pair, becomes its four
    // UTF-8 bytes.
    QTest::newRow("outside the basic plane") << QStringLiteral("x\U0001F600") << QByteArray("x%F0%9F%98%80");
    // Empty text encodes to an empty byte array.
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_HttpClient::percentEncode() {
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(HttpClient::percentEncode(text), encoded);
    // formEncode joins key=value pairs with '&' in the given order and writes the number in
    // decimal. Worked for 'a b': k=a%20b&n=42.
    QCOMPARE(HttpClient::formEncode({{QStringLiteral("k"), text}, {QStringLiteral("n"), 42}}),
             "k=" + encoded + "&n=42");
}

void tst_HttpClient::formBodyArrivesIntact() {
    HttpClient client;
    // The value holds '+', '=', '&', spaces, Chinese and a literal %20, each of which a form body
    // could garble. The server must see it unchanged.
    const QString value = QStringLiteral("1+1=2 & 深圳 %20");
    ReplyWaiter waiter;
    client.request(apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("POST"),
                   {{QStringLiteral("api_key"), m_demo.apiKey()}, {QStringLiteral("note"), value}},
                   waiter.completion());
    QVERIFY(waiter.wait());
    QVERIFY(!waiter.reply->error);
    QCOMPARE(waiter.reply->httpStatus, 200);
    QVERIFY(kit::Json(waiter.reply->value)["success"].boolean());
    // lastRequest returns the demo's record of what it received on that endpoint: method, fields
    // and headers.
    const QJsonObject request = m_demo.lastRequest(QStringLiteral("listBanners"));
    QCOMPARE(request.value(u"method").toString(), QStringLiteral("POST"));
    QCOMPARE(request.value(u"fields").toObject().value(u"note").toString(), value);
    QVERIFY(request.value(u"headers")
                .toObject()
                .value(u"Content-Type")
                .toString()
                .startsWith(u"application/x-www-form-urlencoded"));
}

void tst_HttpClient::getPutsFieldsIntoTheQuery() {
    HttpClient client;
    ReplyWaiter waiter;
    client.request(
        apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("GET"),
        {{QStringLiteral("api_key"), m_demo.apiKey()}, {QStringLiteral("q"), QStringLiteral("a+b&c")}},
        waiter.completion());
    QVERIFY(waiter.wait());
    const QJsonObject request = m_demo.lastRequest(QStringLiteral("listBanners"));
    QCOMPARE(request.value(u"method").toString(), QStringLiteral("GET"));
    QCOMPARE(request.value(u"query").toObject().value(u"q").toString(), QStringLiteral("a+b&c"));
    // The raw target shows the encoding, '+' as %2B and '&' as %26, while the decoded query gives
    // back the original value.
    QVERIFY(request.value(u"target").toString().contains(u"q=a%2Bb%26c"));
}

void tst_HttpClient::transportFailures_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("description");
    // The client maps each fault the demo injects to its own fixed text. A dropped or truncated
    // connection shares one message, and any body that is not JSON shares another, including an
    // HTML 500 page.
    QTest::newRow("dropped") << QStringLiteral("drop") << QStringLiteral("连接被服务器中断");
    QTest::newRow("truncated") << QStringLiteral("truncated") << QStringLiteral("连接被服务器中断");
    QTest::newRow("empty body") << QStringLiteral("empty") << QStringLiteral("服务器没有返回数据");
    QTest::newRow("not JSON") << QStringLiteral("nonjson") << QStringLiteral("服务器返回的数据无法解析");
    QTest::newRow("HTTP 500 page") << QStringLiteral("http500raw")
                                   << QStringLiteral("服务器返回的数据无法解析");
}

void tst_HttpClient::transportFailures() {
    QFETCH(QString, fault);
    QFETCH(QString, description);
    QVERIFY(m_demo.setFault(QStringLiteral("listBanners"), fault));
    HttpClient client;
    ReplyWaiter waiter;
    client.request(apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("POST"), {},
                   waiter.completion());
    QVERIFY(waiter.wait());
    // The error must equal the description exactly; merely being present is not enough.
    QCOMPARE(waiter.reply->error, std::optional<QString>(description));
}

void tst_HttpClient::errorStatusWithJsonIsParsed() {
    // A 500 whose body is JSON is still a reply: no error, status 500, and the parsed body
    // available.
    QVERIFY(m_demo.setFault(QStringLiteral("listBanners"), QStringLiteral("http500env")));
    HttpClient client;
    ReplyWaiter waiter;
    client.request(apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("POST"), {},
                   waiter.completion());
    QVERIFY(waiter.wait());
    QVERIFY(!waiter.reply->error);
    QCOMPARE(waiter.reply->httpStatus, 500);
    QCOMPARE(kit::Json(waiter.reply->value)["message"].string(), QStringLiteral("服务器内部错误"));

    // A bare JSON value is handed on as it is.
    QVERIFY(m_demo.setFault(QStringLiteral("listBanners"), QStringLiteral("bare")));
    ReplyWaiter bare;
    client.request(apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("POST"), {},
                   bare.completion());
    QVERIFY(bare.wait());
    // A body that is a single JSON string arrives as that value, with no envelope required.
    QCOMPARE(bare.reply->value, QJsonValue(QStringLiteral("ok")));
}

void tst_HttpClient::anyStatusWithJsonIsAReply_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("envelope");
    // Success, client-error and server-error statuses are each paired with both body kinds, so the
    // status alone never decides whether there is an error.
    for (const int status : {200, 400, 401, 404, 418, 429, 500, 503}) {
        QTest::addRow("%d with an envelope", status) << status << true;
        QTest::addRow("%d with a page", status) << status << false;
    }
}

void tst_HttpClient::anyStatusWithJsonIsAReply() {
    QFETCH(int, status);
    QFETCH(bool, envelope);
    ScriptedApiServer server;
    QVERIFY(server.start());
    server.setReply(envelope ? R"({"success":false,"code":161,"message":"登录已失效"})"
                             : "<html><body><h1>Error</h1></body></html>",
                    status);
    HttpClient client;
    ReplyWaiter waiter;
    client.request(server.baseUrl() + QStringLiteral("/api/player_center/getPlayerProfile"),
                   QStringLiteral("POST"), {{QStringLiteral("token"), QStringLiteral("t")}},
                   waiter.completion());
    QVERIFY(waiter.wait());
    QCOMPARE(waiter.reply->httpStatus, status);
    // An HTML body is an error at every status, and the status is still reported with it.
    if (!envelope) {
        QCOMPARE(waiter.reply->error, std::optional<QString>(QStringLiteral("服务器返回的数据无法解析")));
        return;
    }
    QCOMPARE(waiter.reply->error, std::nullopt);
    const kit::Json json(waiter.reply->value);
    QCOMPARE(json["code"].integer(), 161);
    QCOMPARE(json["message"].string(), QStringLiteral("登录已失效"));
}

void tst_HttpClient::postIsNeverResent_data() {
    QTest::addColumn<QString>("first"); // the request that leaves the connection open
    QTest::addColumn<bool>("upload");
    QTest::newRow("form POST after a GET") << QStringLiteral("GET") << false;
    QTest::newRow("form POST after a POST") << QStringLiteral("POST") << false;
    QTest::newRow("upload after a GET") << QStringLiteral("GET") << true;
    QTest::newRow("upload after a POST") << QStringLiteral("POST") << true;
}

void tst_HttpClient::postIsNeverResent() {
    QFETCH(QString, first);
    QFETCH(bool, upload);
    // Answers the first request of each connection and keeps it open; reads the next one on that
    // connection and closes without a word, as a server that took the money and then went down.
    RawHttpServer server;
    QVERIFY(server.start());
    // onConnection counts the requests seen on one TCP connection, starting at 1. /drop is closed
    // on even when it arrives first.
    server.setHandler([](QTcpSocket *socket, const RawHttpServer::Request &request) {
        if (request.onConnection == 1 && request.target != "/drop")
            RawHttpServer::answer(socket, R"({"success":true})");
        else
            socket->disconnectFromHost();
    });
    HttpClient client;
    ReplyWaiter opened;
    // This request is answered and leaves its connection open for the POST that follows.
    client.request(server.url(QStringLiteral("/open")), first, {}, opened.completion());
    QVERIFY(opened.wait());
    QCOMPARE(opened.reply->error, std::nullopt);

    for (const QString &path : {QStringLiteral("/transfer"), QStringLiteral("/drop")}) {
        ReplyWaiter sent;
        const kit::FormFields fields = {{QStringLiteral("amount"), QStringLiteral("100")}};
        if (upload)
            client.upload(server.url(path),
                          {{QStringLiteral("kyc_image[]"), QStringLiteral("a.jpg"),
                            QStringLiteral("image/jpeg"), QByteArray(1000, 'x')}},
                          fields, {}, sent.completion());
        else
            client.request(server.url(path), QStringLiteral("POST"), fields, sent.completion());
        QVERIFY(sent.wait());
        // Exactly one copy of each POST reached the server, whichever connection carried it.
        QCOMPARE(server.count(path.toLatin1()), 1);
        // Dropped or answered, the screen learns which: a dropped POST is a transport failure.
        const bool dropped = server.requests().last().onConnection > 1 || path == u"/drop";
        QCOMPARE(sent.reply->error.has_value(), dropped);
    }
    // Nothing arrives late either.
    QTest::qWait(200);
    QCOMPARE(server.count("/transfer"), 1);
    QCOMPARE(server.count("/drop"), 1);
}

void tst_HttpClient::tricklingReplyEndsInTime_data() {
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("uploadLimitMs");
    // The plain request and the stalled upload each meet the 800 ms time-out. The third row keeps
    // the time-out at ten minutes and relies on the 800 ms upload limit, so each limit is shown to
    // end a reply that is still receiving bytes.
    QTest::newRow("request") << false << 800 << 600000;
    QTest::newRow("upload that stopped sending") << true << 800 << 600000;
    QTest::newRow("upload beyond its limit") << true << 600000 << 800;
}

void tst_HttpClient::tricklingReplyEndsInTime() {
    QFETCH(bool, upload);
    QFETCH(int, timeoutMs);
    QFETCH(int, uploadLimitMs);
    // Sends the head and then one byte of the body every 50 ms: bytes keep arriving, the reply never ends.
    RawHttpServer server;
    QVERIFY(server.start());
    server.setHandler(
        [](QTcpSocket *socket, const RawHttpServer::Request &) { RawHttpServer::trickle(socket, 50); });
    HttpClient client;
    client.setTimeoutMs(timeoutMs);
    client.setUploadLimitMs(uploadLimitMs);
    ReplyWaiter waiter;
    if (upload)
        client.upload(server.url(QStringLiteral("/upload")),
                      {{QStringLiteral("kyc_image[]"), QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"),
                        QByteArray(1000, 'x')}},
                      {}, {}, waiter.completion());
    else
        client.request(server.url(QStringLiteral("/banners")), QStringLiteral("POST"), {},
                       waiter.completion());
    QVERIFY(waiter.wait());
    // Both limits report the same time-out text.
    QCOMPARE(waiter.reply->error, std::optional<QString>(QStringLiteral("请求超时")));
}

void tst_HttpClient::invalidAddressFailsLater() {
    HttpClient client;
    for (const QString &address :
         {QString(), QStringLiteral("not an address"), QStringLiteral("ftp://127.0.0.1/x")}) {
        ReplyWaiter waiter;
        client.request(address, QStringLiteral("POST"), {}, waiter.completion());
        QVERIFY(!waiter.reply.has_value()); // never inside the caller's call
        QVERIFY(waiter.wait());
        // Each of the three ends with the same invalid-address text.
        QCOMPARE(waiter.reply->error, std::optional<QString>(QStringLiteral("请求地址无效")));
    }
}

void tst_HttpClient::refusedConnection() {
    QTcpServer closed;
    // Binds a free local port and closes the server at once, so a connection to that port is
    // refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    HttpClient client;
    ReplyWaiter waiter;
    client.request(QStringLiteral("http://127.0.0.1:%1/api/player_center/login").arg(port),
                   QStringLiteral("POST"), {}, waiter.completion());
    QVERIFY(waiter.wait());
    // A refused connection has its own text, distinct from the time-out and dropped-connection
    // texts.
    QCOMPARE(waiter.reply->error, std::optional<QString>(QStringLiteral("无法连接服务器")));
}

void tst_HttpClient::timeOut() {
    QVERIFY(m_demo.setFault(QStringLiteral("listBanners"), QStringLiteral("hang")));
    HttpClient client;
    // A new client starts with a 30,000 ms time-out.
    QCOMPARE(client.timeoutMs(), 30000);
    client.setTimeoutMs(400);
    ReplyWaiter waiter;
    client.request(apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("POST"), {},
                   waiter.completion());
    QVERIFY(waiter.wait());
    QCOMPARE(waiter.reply->error, std::optional<QString>(QStringLiteral("请求超时")));

    // A slow reply that arrives within the limit is a reply.
    QVERIFY(m_demo.setFault(QStringLiteral("listBanners"), QStringLiteral("slow"), 1, 150));
    client.setTimeoutMs(5000);
    ReplyWaiter slow;
    client.request(apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("POST"),
                   {{QStringLiteral("api_key"), m_demo.apiKey()}}, slow.completion());
    QVERIFY(slow.wait());
    QVERIFY(!slow.reply->error);
}

void tst_HttpClient::uploadReportsProgress() {
    HttpClient client;
    // 256 KiB, so the upload has a body large enough to report progress before it finishes.
    const QByteArray picture(256 * 1024, 'x');
    QList<std::pair<qint64, qint64>> progress;
    ReplyWaiter waiter;
    client.upload(
        apiAddress(m_demo, QStringLiteral("listBanners")),
        {{QStringLiteral("kyc_image[]"), QStringLiteral("证件 \"1\".jpg"), QStringLiteral("image/jpeg"),
          picture}},
        {{QStringLiteral("api_key"), m_demo.apiKey()}, {QStringLiteral("remark"), QStringLiteral("12+3")}},
        [&progress](qint64 sent, qint64 total) {
            progress.append({sent, total});
        },
        waiter.completion());
    QVERIFY(waiter.wait());
    QVERIFY(!waiter.reply->error);
    QVERIFY(!progress.isEmpty());
    for (const auto &[sent, total] : progress)
        QVERIFY(total > 0 && sent <= total);
    // The last report has sent equal to total, showing the whole body went out.
    QCOMPARE(progress.last().first, progress.last().second);

    const QJsonObject request = m_demo.lastRequest(QStringLiteral("listBanners"));
    QCOMPARE(request.value(u"fields").toObject().value(u"remark").toString(), QStringLiteral("12+3"));
    QJsonObject part;
    // Picks out the part that has a file name, which is the image; the plain fields have none.
    for (const QJsonValue &value : request.value(u"parts").toArray())
        if (!value.toObject().value(u"filename").toString().isEmpty())
            part = value.toObject();
    QVERIFY(part.value(u"filename").toString().startsWith(u"证件"));
    QCOMPARE(part.value(u"name").toString(), QStringLiteral("kyc_image[]"));
    QCOMPARE(part.value(u"content_type").toString(), QStringLiteral("image/jpeg"));
    // The server received exactly the picture's 262,144 bytes.
    QCOMPARE(part.value(u"size").toInteger(), qint64(picture.size()));
}

void tst_HttpClient::destroyedClientCallsNothing() {
    // Slows the reply so it arrives only after the client below has been destroyed.
    QVERIFY(m_demo.setFault(QStringLiteral("listBanners"), QStringLiteral("slow"), 1, 300));
    bool called = false;
    {
        HttpClient client;
        client.request(apiAddress(m_demo, QStringLiteral("listBanners")), QStringLiteral("POST"), {},
                       [&called](const JsonReply &) { called = true; });
    }
    // Waits past the time the slowed reply would have arrived; the completion must still not have
    // run.
    QTest::qWait(600);
    QVERIFY(!called);
}

// A large body is parsed and decoded on a worker; a reply that finishes meanwhile waits for its turn, and
// both reach their completions on the UI thread.
void tst_HttpClient::largeReplyIsDecodedAwayAndKeepsItsTurn() {
    // The body is larger than workerBodySize by its JSON wrapping. The decoder's result, the
    // length of rows, must come out at exactly workerBodySize.
    const QByteArray large = R"({"rows":")" + QByteArray(HttpClient::workerBodySize, 'x') + R"("})";
    RawHttpServer server;
    QVERIFY(server.start());
    server.setHandler([&large](QTcpSocket *socket, const RawHttpServer::Request &request) {
        RawHttpServer::answer(socket, request.target == "/large" ? large : QByteArray(R"({"small":1})"));
    });
    HttpClient client;
    QSemaphore goOn;
    // Releases the semaphore on any early return from a failed check, so the worker is not left
    // blocked inside the decoder when the test ends.
    const auto unblock = qScopeGuard([&goOn] { goOn.release(); });
    std::atomic<bool> decoding = false;
    std::atomic<QThread *> decodedOn = nullptr;
    QStringList delivered;
    QList<QThread *> deliveredOn;
    JsonReply largeReply;
    client.request(
        server.url(QStringLiteral("/large")), QStringLiteral("GET"), {},
        [&](const JsonReply &reply) {
            delivered << QStringLiteral("large");
            deliveredOn << QThread::currentThread();
            largeReply = reply;
        },
        [&](const QJsonValue &value) -> std::any {
            decodedOn = QThread::currentThread();
            decoding = true;
            goOn.acquire();
            // QString::size returns qsizetype, which is the type the any_cast below expects.
            return value[QStringLiteral("rows")].toString().size();
        });
    // Once decoding is true, the worker is inside the decoder and will stay there until released.
    QTRY_VERIFY_WITH_TIMEOUT(decoding, 15000);
    // The manager's finished signal shows when the small reply is done at the network level, even
    // while its completion is held back.
    QSignalSpy finished(client.networkAccessManager(), &QNetworkAccessManager::finished);
    client.request(server.url(QStringLiteral("/small")), QStringLiteral("GET"), {}, [&](const JsonReply &) {
        delivered << QStringLiteral("small");
        deliveredOn << QThread::currentThread();
    });
    // The small reply has finished and waits for its turn behind the large one.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 15000);
    // Gives any queued delivery the chance to run; none may, while the large reply is still being
    // decoded.
    QCoreApplication::processEvents();
    QVERIFY(delivered.isEmpty());

    // Lets the decoder return. The large completion comes first, and the small one follows.
    goOn.release();
    QTRY_COMPARE_WITH_TIMEOUT(delivered, (QStringList{QStringLiteral("large"), QStringLiteral("small")}),
                              15000);
    QCOMPARE(deliveredOn, (QList<QThread *>{QThread::currentThread(), QThread::currentThread()}));
    QVERIFY(decodedOn != QThread::currentThread());
    // decoded carries exactly what the decoder returned.
    QCOMPARE(std::any_cast<qsizetype>(largeReply.decoded), HttpClient::workerBodySize);
}

void tst_HttpClient::whatARequestHoldsIsLetGoOnTheAppThread_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("upload");
    QTest::newRow("small reply") << u"/small"_s << false;
    QTest::newRow("large reply, parsed on the worker") << u"/large"_s << false;
    QTest::newRow("connection dropped") << u"/drop"_s << false;
    QTest::newRow("time-out") << u"/hang"_s << false;
    QTest::newRow("upload") << u"/small"_s << true;
}

// The completion, the decoder and the upload's progress function are held by the client alone, never by a
// connection to the reply (which Qt may end on its network thread), and they are let go on the app's thread
// once the reply is delivered.
void tst_HttpClient::whatARequestHoldsIsLetGoOnTheAppThread() {
    QFETCH(QString, target);
    QFETCH(bool, upload);
    // Before the client, which may let go of the keepsakes as it goes.
    std::atomic<QThread *> completionGoneOn = nullptr;
    std::atomic<QThread *> sideGoneOn = nullptr; // the decoder's or the progress function's keepsake
    // The same oversized body as above, so /large is decoded on the worker.
    const QByteArray large = R"({"rows":")" + QByteArray(HttpClient::workerBodySize, 'x') + R"("})";
    RawHttpServer server;
    QVERIFY(server.start());
    server.setHandler([&large](QTcpSocket *socket, const RawHttpServer::Request &request) {
        // /drop aborts the socket. /hang gets no answer, so the 300 ms time-out set below ends it.
        if (request.target == "/drop")
            socket->abort();
        else if (request.target != "/hang")
            RawHttpServer::answer(socket, request.target == "/large" ? large : QByteArray(R"({"small":1})"));
    });
    HttpClient client;
    if (target == u"/hang")
        client.setTimeoutMs(300);
    // The keepsake is moved into the decoder or the progress function, leaving the test only a
    // weak_ptr with which to count its owners.
    auto side = std::make_shared<Keepsake>(sideGoneOn);
    const std::weak_ptr<Keepsake> sideWatch = side;
    long completionCopies = 0;
    long sideCopiesMeanwhile = -1;
    bool called = false;
    // The completion owns its keepsake through a shared_ptr captured by value. use_count() inside
    // the completion therefore counts the copies of the lambda that still exist.
    HttpClient::Completion done = [&,
                                   kept = std::make_shared<Keepsake>(completionGoneOn)](const JsonReply &) {
        called = true;
        completionCopies = kept.use_count();
        sideCopiesMeanwhile = sideWatch.use_count();
    };
    if (upload) {
        client.upload(
            server.url(target), {{u"kyc_image[]"_s, u"a.jpg"_s, u"image/jpeg"_s, QByteArray(1024, 'x')}}, {},
            [kept = std::move(side)](qint64, qint64) {}, std::move(done));
    } else {
        client.request(server.url(target), u"GET"_s, {}, std::move(done),
                       [kept = std::move(side)](const QJsonValue &) -> std::any { return {}; });
    }
    QTRY_VERIFY_WITH_TIMEOUT(called, 15000);
    // While it runs, the one copy of the completion is the client's; an upload's progress is over by then.
    QCOMPARE(completionCopies, 1);
    // Expected 1 for a decoder, which is still held while the completion runs, and 0 for an
    // upload, whose progress function has already been let go.
    QCOMPARE(sideCopiesMeanwhile, upload ? 0 : 1);
    // Polls until both keepsakes have been destroyed, then checks that each destructor ran on this
    // thread.
    QTRY_VERIFY_WITH_TIMEOUT(completionGoneOn && sideGoneOn, 15000);
    QCOMPARE(completionGoneOn.load(), QThread::currentThread());
    QCOMPARE(sideGoneOn.load(), QThread::currentThread());
}

QTEST_MAIN(tst_HttpClient)
#include "tst_HttpClient.moc"
