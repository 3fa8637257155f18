// The reply envelope through the real HTTP client: toasts, failure texts, the ended login, silent codes,
// replies of the wrong shape and transport failures, for plain requests and for the upload alike.
#include "support/DemoPlatform.h"
#include "support/RecordingFeedback.h"
#include "support/RequestWatch.h"
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"

#include "app/model/AppNotifications.h"
#include "app/model/StringsManager.h"
#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"
#include "app/network/NetworkUploadable.h"
#include "app/network/RequestSteps.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SecureStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {
// The probes stand for view models of these endpoints, which show their success message.
bool showsToast(const QString &endpoint) {
    // Only these three endpoints toast their success message; all others succeed without a toast.
    return QStringList{"login", "logout", "transfer"}.contains(endpoint);
}

class ProbeViewModel : public NetworkRequestable {
public:
    explicit ProbeViewModel(const QString &endpoint) : NetworkRequestable(endpoint, false) {}
    bool showsSuccessToast() const override { return showsToast(relativeURL()); }
};

class UploadProbe : public NetworkUploadable {
public:
    explicit UploadProbe(const QString &endpoint) : NetworkUploadable(endpoint) {}
    bool showsSuccessToast() const override { return showsToast(relativeURL()); }
};

// "done|success", "done|silent", "done|unusable", or "done|<failure text>", with "(transport)" for a
// failure that was not the server's word.
QString described(const RequestOutcome &outcome) {
    // The checks run in this order, so failure() is read only when the outcome is none of success,
    // silent or unusable.
    if (outcome.isSuccess())
        return QStringLiteral("done|success");
    if (outcome.isSilent())
        return QStringLiteral("done|silent");
    if (outcome.isUnusable())
        return QStringLiteral("done|unusable");
    const RequestOutcome::Failure *failure = outcome.failure();
    return QStringLiteral("done|") + failure->text +
           (failure->source == RequestOutcome::FailureSource::Transport ? QStringLiteral("(transport)")
                                                                        : QString());
}
// Event strings match what described() and RecordingFeedback record: lost("请求超时") gives
// "done|请求超时(transport)", and a toast is "text|style".
const QString ok = QStringLiteral("done|success");
const QString silent = QStringLiteral("done|silent");
QString done(const QString &message) {
    return QStringLiteral("done|") + message;
}
QString lost(const QString &message) {
    return done(message) + QStringLiteral("(transport)");
}
QString failToast(const QString &text) {
    return text + QStringLiteral("|ProgressFailure");
}
QString successToast(const QString &text) {
    return text + QStringLiteral("|ProgressSuccess");
}
const QString hide = QStringLiteral("hide");

// Entries sit under an endpoint name, or under "main". The code161 case, sent to getPlayerProfile,
// expects the text that "main" holds.
kit::Json errorTable() {
    return kit::Json::parse(R"({"main": {"161": {"chinise": "您的登录已过期，请重新登录"}},
                                "probeTable": {"5": {"chinise": "表中的文字"}}})");
}
} // namespace

class tst_ResponseHandling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // The request slot and the upload slot share one table, so both paths must produce the same
    // events in the same order.
    void request_data() { envelopeCases(); }
    void request() { runCase(false); }
    void upload_data() { envelopeCases(); }
    void upload() { runCase(true); }
    void successStepReceivesNullResult();
    void lateLoginEndedSparesANewerLogin_data();
    void lateLoginEndedSparesANewerLogin();
    void longListIsMappedOffTheUiThread_data();
    void longListIsMappedOffTheUiThread();

private:
    void envelopeCases();
    void runCase(bool upload);
    void point(const QString &fault, const QString &endpoint);

    DemoPlatform m_demo;
    ScriptedApiServer m_scripted;
    RecordingFeedback m_feedback;
};

// The error table is installed once for the whole class.
void tst_ResponseHandling::initTestCase() {
    TestEnvironment::init();
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    QVERIFY(m_demo.start());
    QVERIFY(m_scripted.start());
    StringsManager::shared().apiErrJson = errorTable();
}

// Each case starts logged in with a stale token and timestamp 1. The timeout is set back to 30 s
// because the hang case lowers it.
void tst_ResponseHandling::init() {
    QVERIFY(m_demo.reset());
    m_feedback.clear();
    kit::HttpClient::shared().setTimeoutMs(30000);
    UserAccount{QStringLiteral("demo"), QStringLiteral("1001"), QStringLiteral("stale-token"), 1}.save();
}

// The stored login is removed so it cannot leak into another test.
void tst_ResponseHandling::cleanup() {
    UserAccount::remove();
}

void tst_ResponseHandling::envelopeCases() {
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("fault"); // a demo-platform fault, or empty for the scripted body
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("loginEnded");

    // Scripted rows use the scripted server's body and never end the login.
    const auto scripted = [](const char *name, const char *endpoint, const QByteArray &body,
                             QStringList events) {
        QTest::newRow(name) << QString::fromLatin1(endpoint) << QString() << body << events << false;
    };
    // Demo rows always hit getPlayerProfile with a named demo fault. Only the code161 row passes
    // true for loginEnded.
    const auto demo = [](const char *name, const char *fault, QStringList events, bool loginEnded = false) {
        QTest::newRow(name) << QStringLiteral("getPlayerProfile") << QString::fromLatin1(fault)
                            << QByteArray() << events << loginEnded;
    };
    const QString serverError = QStringLiteral("服务器错误");

    scripted("listed success shows its message", "login",
             R"({"success":true,"code":0,"message":"登录成功","result":{}})",
             {hide, successToast(QStringLiteral("登录成功")), ok});
    scripted("listed success with an empty message", "transfer",
             R"({"success":true,"message":"","result":{}})", {hide, ok});
    scripted("listed success without message or result", "logout", R"({"success":true})", {hide, ok});
    scripted("unlisted success shows nothing", "getPlayerProfile",
             R"({"success":true,"message":"资料已获取","result":{}})", {hide, ok});
    scripted("success as text and number", "login", R"({"success":"1","message":"登录成功"})",
             {hide, successToast(QStringLiteral("登录成功")), ok});
    // Failure text comes from the table first. probeOther has no table entry, so its text falls to
    // result.message ("内层"). When that is empty, it falls to the envelope's message ("外层").
    scripted("failure text from the error table first", "probeTable",
             R"({"success":false,"code":5,"message":"外层","result":{"message":"内层"}})",
             {hide, failToast(QStringLiteral("表中的文字")), done(QStringLiteral("表中的文字"))});
    scripted("failure text from the result second", "probeOther",
             R"({"success":false,"code":5,"message":"外层","result":{"message":"内层"}})",
             {hide, failToast(QStringLiteral("内层")), done(QStringLiteral("内层"))});
    scripted("failure text from the envelope last", "probeOther",
             R"({"success":false,"code":5,"message":"外层","result":{"message":""}})",
             {hide, failToast(QStringLiteral("外层")), done(QStringLiteral("外层"))});
    // With no text at all there is no toast, and the failure text is empty.
    scripted("failure without any text", "probeOther", R"({"success":false})", {hide, done(QString())});
    // An envelope without success counts as a failure.
    scripted("missing success is a failure", "probeOther", R"({"code":7,"message":"没有结果"})",
             {hide, failToast(QStringLiteral("没有结果")), done(QStringLiteral("没有结果"))});

    // Code 161 raises a toast, removes the stored login and posts one login notification.
    demo("code 161 ends the login", "code161",
         {hide, failToast(QStringLiteral("您的登录已过期，请重新登录")),
          done(QStringLiteral("您的登录已过期，请重新登录"))},
         true);
    // Codes 1 and 160 end with no toast and a silent outcome.
    demo("code 1 ends silently", "code1", {hide, silent});
    demo("code 160 ends silently", "code160", {hide, silent});
    // In transport failures the outcome is recorded before the overlay comes down. In server
    // replies the overlay comes down first.
    demo("array reply", "array", {lost(serverError), hide});
    demo("bare value reply", "bare", {lost(serverError), hide});
    // A 500 that carries an envelope is read like any other reply.
    demo("HTTP 500 with an envelope is read", "http500env",
         {hide, failToast(QStringLiteral("服务器内部错误")), done(QStringLiteral("服务器内部错误"))});
    demo("HTTP 500 with a page", "http500raw", {lost(QStringLiteral("服务器返回的数据无法解析")), hide});
    demo("reply that is not JSON", "nonjson", {lost(QStringLiteral("服务器返回的数据无法解析")), hide});
    demo("empty reply", "empty", {lost(QStringLiteral("服务器没有返回数据")), hide});
    demo("dropped connection", "drop", {lost(QStringLiteral("连接被服务器中断")), hide});
    demo("truncated reply", "truncated", {lost(QStringLiteral("连接被服务器中断")), hide});
    demo("time-out", "hang", {lost(QStringLiteral("请求超时")), hide});
}

// An empty fault selects the scripted server; otherwise the demo is used with the named fault on
// that endpoint.
void tst_ResponseHandling::point(const QString &fault, const QString &endpoint) {
    if (fault.isEmpty()) {
        TestEnvironment::useBaseUrl(m_scripted.baseUrl(), m_demo.apiKey());
        return;
    }
    TestEnvironment::useBaseUrl(m_demo.baseUrl(), m_demo.apiKey());
    // Every attempt misbehaves: the network layer may resend once after a dropped connection.
    QVERIFY(m_demo.setFault(endpoint, fault));
    // The hang case lowers the timeout to 500 ms so the time-out arrives quickly.
    if (fault == u"hang")
        kit::HttpClient::shared().setTimeoutMs(500);
}

void tst_ResponseHandling::runCase(bool upload) {
    QFETCH(QString, endpoint);
    QFETCH(QString, fault);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, events);
    QFETCH(bool, loginEnded);

    point(fault, endpoint);
    m_scripted.setReply(body);
    // Counts posts of kUserLoginNotification during this case.
    int loginRequests = 0;
    QObject observer;
    kit::NotificationCenter::defaultCenter().addObserver(&observer, kUserLoginNotification,
                                                         [&loginRequests] { ++loginRequests; });

    QStringList &seen = m_feedback.events;
    const RequestCompletion record = [&seen](const RequestOutcome &outcome) {
        seen.append(described(outcome));
    };
    std::shared_ptr<NetworkBaseable> viewModel; // the screen's, alive throughout
    if (upload) {
        auto probe = std::make_shared<UploadProbe>(endpoint);
        // datas holds a single 12-byte image, which uploadKycImages sends.
        probe->datas = {QByteArray("\xFF\xD8\xFF\xE0 picture", 12)};
        probe->uploadKycImages(nullptr, m_feedback.waitOverlay(), record);
        viewModel = probe;
    } else {
        auto probe = std::make_shared<ProbeViewModel>(endpoint);
        probe->request(true, nullptr, m_feedback.waitOverlay(), record);
        viewModel = probe;
    }
    // The overlay comes down last or before the outcome, in the same turn: all is recorded once it has.
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(hide), 20000);
    QCOMPARE(seen, events);
    // The login ends exactly when the account is removed and one notification is posted.
    QCOMPARE(UserAccount::load().has_value(), !loginEnded);
    QCOMPARE(loginRequests, loginEnded ? 1 : 0);
}

void tst_ResponseHandling::successStepReceivesNullResult() {
    // A success without `result` still reaches the reply step, which gets JSON null.
    class NullProbe : public NetworkRequestable {
    public:
        NullProbe() : NetworkRequestable(QStringLiteral("login"), true) {}
        std::optional<kit::Json> seen;

        // Records whatever result the reply step received and reports success.
        RequestOutcome handleResult(const kit::Json &result) override {
            seen = result;
            return succeeded();
        }
    };
    TestEnvironment::useBaseUrl(m_scripted.baseUrl(), m_demo.apiKey());
    m_scripted.setReply(R"({"success":true})");
    auto probe = std::make_shared<NullProbe>();
    RequestWatch watch;
    probe->request(true, nullptr, watch.overlay(), watch.completion());
    QVERIFY(watch.waitForEnd());
    QVERIFY(watch.outcome().isSuccess());
    QVERIFY(probe->seen.has_value());
    QVERIFY(probe->seen->isNull());
}

// Both HTTP 200 and HTTP 401 carry code 161. storedToken is the token expected afterwards;
// loginRequests is the number of login notifications expected.
void tst_ResponseHandling::lateLoginEndedSparesANewerLogin_data() {
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("meanwhile");   // what the member did while the request was out
    QTest::addColumn<QString>("storedToken"); // empty: no login stored afterwards
    QTest::addColumn<int>("loginRequests");
    QTest::newRow("for the login that sent it") << false << 200 << QString() << QString() << 1;
    QTest::newRow("with HTTP 401") << false << 401 << QString() << QString() << 1;
    QTest::newRow("after a newer login")
        << false << 200 << QStringLiteral("login") << QStringLiteral("newer-token") << 0;
    QTest::newRow("with HTTP 401 after a newer login")
        << false << 401 << QStringLiteral("login") << QStringLiteral("newer-token") << 0;
    QTest::newRow("after a logout") << false << 200 << QStringLiteral("logout") << QString() << 0;
    QTest::newRow("upload for the login that sent it") << true << 200 << QString() << QString() << 1;
    QTest::newRow("upload after a newer login")
        << true << 200 << QStringLiteral("login") << QStringLiteral("newer-token") << 0;
}

void tst_ResponseHandling::lateLoginEndedSparesANewerLogin() {
    QFETCH(bool, upload);
    QFETCH(int, status);
    QFETCH(QString, meanwhile);
    QFETCH(QString, storedToken);
    QFETCH(int, loginRequests);
    TestEnvironment::useBaseUrl(m_scripted.baseUrl(), m_demo.apiKey());
    // holdRequestsTo keeps the request waiting until releaseHeld, so the member's action below
    // lands while it is in flight.
    m_scripted.setReply(R"({"success":false,"code":161})", status);
    m_scripted.holdRequestsTo("getPlayerProfile");
    int posted = 0;
    QObject observer;
    kit::NotificationCenter::defaultCenter().addObserver(&observer, kUserLoginNotification,
                                                         [&posted] { ++posted; });

    // Sent with the stale token stored by init(); answered only after the member acted.
    RequestWatch watch;
    std::shared_ptr<NetworkBaseable> viewModel;
    if (upload) {
        auto probe = std::make_shared<UploadProbe>(QStringLiteral("getPlayerProfile"));
        probe->datas = {QByteArray("picture")};
        probe->uploadKycImages(nullptr, watch.overlay(), watch.completion());
        viewModel = probe;
    } else {
        auto probe = std::make_shared<ProbeViewModel>(QStringLiteral("getPlayerProfile"));
        probe->request(true, nullptr, watch.overlay(), watch.completion());
        viewModel = probe;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_scripted.heldCount(), 1, 15000);
    // A newer login is saved with a different token and timestamp; a logout removes the account.
    if (meanwhile == u"login")
        UserAccount{QStringLiteral("demo"), QStringLiteral("1001"), QStringLiteral("newer-token"), 2}.save();
    else if (meanwhile == u"logout")
        UserAccount::remove();
    m_scripted.releaseHeld();

    QVERIFY(watch.waitForEnd());
    // The outcome text is the same in every row. Only the stored account and the notification
    // count differ.
    QCOMPARE(described(watch.outcome()), done(QStringLiteral("您的登录已过期，请重新登录")));
    const std::optional<UserAccount> account = UserAccount::load();
    // The login is ended only when the stored token is still the one the request was sent with. A
    // newer login or a logout is left as it is.
    QCOMPARE(account ? account->token : QString(), storedToken);
    QCOMPARE(posted, loginRequests);
}

namespace {
// One string field, id, mapped through jsonFields.
struct Row {
    QString id;
    static const QList<kit::JsonField<Row>> &jsonFields() {
        static const QList<kit::JsonField<Row>> fields = {kit::field("id", &Row::id)};
        return fields;
    }
};

// A list whose mapping may run on the HTTP client's worker; its list step notes the thread it ran on.
class RowsProbe : public ListRequestViewModel<Row> {
public:
    RowsProbe() : ListRequestViewModel(QStringLiteral("getPlayerReports"), false) {}
    // Held through a shared atomic so the step's lambda, possibly running on the worker, can write
    // the thread while the test reads it afterwards.
    std::shared_ptr<std::atomic<QThread *>> mappedOn = std::make_shared<std::atomic<QThread *>>(nullptr);

protected:
    bool decodesOffUiThread() const override { return true; }
    // Reverses the rows so the test can see the step was applied: the first id becomes count - 1.
    ListStep offThreadListStep() const override {
        return [mappedOn = mappedOn](QList<Row> &rows) {
            *mappedOn = QThread::currentThread();
            std::reverse(rows.begin(), rows.end());
        };
    }
};

// Builds {"success":true,"result":[{"id":"0"},…]} in compact form. For 10 rows the first id read
// back is "9" after the reversal.
QByteArray rowsEnvelope(int count) {
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{{QStringLiteral("id"), QString::number(i)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("result"), rows}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

void tst_ResponseHandling::longListIsMappedOffTheUiThread_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("screenGone");
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("short list") << 10 << false << false;
    QTest::newRow("long list") << 40000 << false << true;
    QTest::newRow("long list, screen gone meanwhile") << 40000 << true << true;
}

// Mapped wherever it is, the list reaches the view model and the screen on the UI thread as before.
void tst_ResponseHandling::longListIsMappedOffTheUiThread() {
    QFETCH(int, count);
    QFETCH(bool, screenGone);
    QFETCH(bool, onWorker);
    const QByteArray body = rowsEnvelope(count);
    // Guards the row: the body's size against workerBodySize must select the path the row expects.
    QCOMPARE(body.size() >= kit::HttpClient::workerBodySize, onWorker);
    TestEnvironment::useBaseUrl(m_scripted.baseUrl(), m_demo.apiKey());
    m_scripted.setReply(body);
    m_scripted.holdRequestsTo("getPlayerReports");
    auto probe = std::make_shared<RowsProbe>();
    auto screen = std::make_unique<QObject>();
    RequestWatch watch;
    QThread *completedOn = nullptr;
    // The completion records the thread it ran on, to compare with the test's own thread.
    probe->request(true, screen.get(), watch.overlay(), [&](const RequestOutcome &outcome) {
        completedOn = QThread::currentThread();
        watch.outcomes.push_back(outcome);
    });
    QTRY_COMPARE_WITH_TIMEOUT(m_scripted.heldCount(), 1, 15000);
    // The screen is destroyed while the reply is held.
    if (screenGone)
        screen.reset();
    m_scripted.releaseHeld();

    QVERIFY(watch.waitForEnd());
    // Even with the screen gone, the view model receives every row, reversed.
    QCOMPARE(probe->modelData.size(), count);
    QCOMPARE(probe->modelData.first().id, QString::number(count - 1));
    // The list step ran off the test's thread exactly when the body was large enough.
    QCOMPARE(probe->mappedOn->load() != QThread::currentThread(), onWorker);
    if (screenGone) {
        // With the screen gone, the completion did not run.
        QVERIFY(watch.outcomes.empty());
    } else {
        QVERIFY(watch.outcome().isSuccess());
        QCOMPARE(completedOn, QThread::currentThread());
    }
}

QTEST_MAIN(tst_ResponseHandling)
#include "tst_ResponseHandling.moc"
