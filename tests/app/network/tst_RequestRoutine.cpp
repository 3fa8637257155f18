// The request routine around the reply handling: what is added to every request, the drop-down flag, the
// end-of-request signal, view models that outlive their screens, and replies a view model cannot use.
#include "support/DemoPlatform.h"
#include "support/RecordingFeedback.h"
#include "support/RequestWatch.h"
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"

#include "app/model/StringsManager.h"
#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "member/viewmodel/LoginBodyViewModel.h"
#include "member/viewmodel/RegisterPlayerExistViewModel.h"
#include "platform/core/SecureStore.h"
#include "profile/viewmodel/ChangeInfoBodyViewModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A bare NetworkRequestable for any endpoint name, so the routine's own additions to a request can
// be checked without a real view model's reply handling.
class ProbeViewModel : public NetworkRequestable {
public:
    // Defaults to POST, the method addressAndMethod expects for listBanners.
    explicit ProbeViewModel(const QString &endpoint, RequestMethod method = RequestMethod::POST)
        : NetworkRequestable(endpoint, true, method) {}
};

// The balance as a request that changes the platform: its answer is never dropped.
class ChangingBalanceViewModel : public MineBalanceViewModel {
public:
    // Only this flag differs from the plain balance. With it, the older reply in
    // olderAnswerAfterANewerOne is handed on as a success and its 1288.50 stays, instead of being
    // superseded.
    bool changesServerState() const override { return true; }
};

// Sends and waits for the end of the request; the completion's outcomes are kept.
std::unique_ptr<RequestWatch> sendAndWait(NetworkRequestable &viewModel, bool isDropDown = true) {
    // The watch is returned so the caller can still read outcome() after the wait. A null screen
    // means the completion is not tied to any QObject's lifetime.
    auto watch = std::make_unique<RequestWatch>();
    viewModel.request(isDropDown, nullptr, watch->overlay(), watch->completion());
    // A failed wait only logs a warning; the caller's later outcome() checks are what fail.
    if (!watch->waitForEnd())
        qWarning("the request did not end");
    return watch;
}
} // namespace

// Each slot talks either to m_demo or to m_scripted, which answers with whatever body setReply
// last gave. The choice between them is made through TestEnvironment::useBaseUrl.
class tst_RequestRoutine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once: installs an in-memory shared secure store before either server starts, so saved
    // accounts live only in this process.
    void initTestCase();
    // Runs before each test. It resets the demo, removes any stored login, clears recorded
    // feedback and points back at the demo, so a test that switched to the scripted server leaves
    // nothing behind.
    void init();
    void addressAndMethod();
    void storedLoginReplacesOwnFields();
    void reservedCharactersArriveIntact();
    void userNameIsOnePathSegment_data();
    void userNameIsOnePathSegment();
    void dotOnlyUserNameIsNotSent();
    void userNameIsTheEndpointKey();
    void isDropDownFollowsTheLastRequest();
    void wrongShapeIsUnusable();
    void loginWithoutAccountIsUnusable_data();
    void loginWithoutAccountIsUnusable();
    void loginStoresTheAccount();
    void destroyedScreenIsSkipped();
    void destroyedViewModelStillHidesItsOverlay();
    void requestKeepsItsViewModelAlive();
    void olderAnswerAfterANewerOne_data();
    void olderAnswerAfterANewerOne();

private:
    // Sets the base URL and API key used by every later request until the next call.
    void useDemo() { TestEnvironment::useBaseUrl(m_demo.baseUrl(), m_demo.apiKey()); }
    // Gets a real token from the demo and saves it as the stored account "demo" with id "10086",
    // stamped with the current time. Requests sent after this carry that login.
    void logIn();

    DemoPlatform m_demo;
    ScriptedApiServer m_scripted;
    RecordingFeedback m_feedback;
};

void tst_RequestRoutine::initTestCase() {
    TestEnvironment::init();
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    QVERIFY(m_demo.start());
    QVERIFY(m_scripted.start());
}

void tst_RequestRoutine::init() {
    QVERIFY(m_demo.reset());
    UserAccount::remove();
    m_feedback.clear();
    useDemo();
}

void tst_RequestRoutine::logIn() {
    const QString token = m_demo.login();
    QVERIFY(!token.isEmpty());
    UserAccount{QStringLiteral("demo"), QStringLiteral("10086"), token, UserAccount::currentTime()}.save();
}

// A POST endpoint's address is the base URL, then "/api/player_center/", then the endpoint name.
// With no login stored, api_key is its only parameter. The GET user-name check puts the key and
// the percent-encoded name into the path, so "new player" arrives as "new%20player".
void tst_RequestRoutine::addressAndMethod() {
    ProbeViewModel post(QStringLiteral("listBanners"));
    const RequestInfo info = post.requestInfo();
    QCOMPARE(info.address, m_demo.baseUrl() + QStringLiteral("/api/player_center/listBanners"));
    QCOMPARE(info.method, RequestMethod::POST);
    QCOMPARE(info.parameters, QVariantMap({{QStringLiteral("api_key"), m_demo.apiKey()}}));

    RegisterPlayerExistViewModel exists;
    exists.username = QStringLiteral("new player");
    QCOMPARE(exists.requestInfo().address, m_demo.apiBaseUrl() + QStringLiteral("isPlayerExist/") +
                                               m_demo.apiKey() + QStringLiteral("/new%20player"));
    QCOMPARE(exists.requestInfo().method, RequestMethod::GET);
    QCOMPARE(httpMethodName(RequestMethod::DELETE), QStringLiteral("DELETE"));
    // An out-of-range method value (9) is named GET, the fallback.
    QCOMPARE(httpMethodName(RequestMethod(9)), QStringLiteral("GET"));
}

// The caller's own username and api_key are overwritten by the stored account and the configured
// key, and the token is added. The non-string 7 arrives as the text "7".
void tst_RequestRoutine::storedLoginReplacesOwnFields() {
    logIn();
    ProbeViewModel probe(QStringLiteral("getPlayerProfile"));
    probe.parameters = {{QStringLiteral("username"), QStringLiteral("someone")},
                        {QStringLiteral("api_key"), QStringLiteral("forged")},
                        {QStringLiteral("note"), 7}};
    QVERIFY(sendAndWait(probe)->outcome().isSuccess());
    const QJsonObject fields =
        m_demo.lastRequest(QStringLiteral("getPlayerProfile")).value(u"fields").toObject();
    QCOMPARE(fields.value(u"username").toString(), QStringLiteral("demo"));
    QCOMPARE(fields.value(u"api_key").toString(), m_demo.apiKey());
    // The token is compared in the form DemoPlatform::masked gives for the stored one.
    QCOMPARE(fields.value(u"token").toString(), DemoPlatform::masked(UserAccount::load()->token));
    QCOMPARE(fields.value(u"note").toString(), QStringLiteral("7"));
}

void tst_RequestRoutine::reservedCharactersArriveIntact() {
    logIn();
    // Mixes +, &, =, an already-escaped %25, ~/?#, spaces and non-ASCII text. Any double encoding,
    // lost plus sign or split at & would change it.
    const QString value = QStringLiteral("a+b & c=d %25 ~/?# 深圳市南山区");
    auto edit = std::make_shared<ChangeInfoBodyViewModel>();
    edit->parameters = {{QStringLiteral("field"), QStringLiteral("address")},
                        {QStringLiteral("value"), value}};
    QVERIFY(sendAndWait(*edit)->outcome().isSuccess());
    QCOMPARE(m_demo.lastRequest(QStringLiteral("updatePlayerProfile2"))
                 .value(u"fields")
                 .toObject()
                 .value(u"value"),
             QJsonValue(value));
    // Checked twice: as sent in the request fields, and as stored in the member profile.
    QCOMPARE(m_demo.member().value(u"profile").toObject().value(u"address").toString(), value);
}

// Each row holds characters that would split, end or rewrite a path segment if sent raw.
void tst_RequestRoutine::userNameIsOnePathSegment_data() {
    QTest::addColumn<QString>("username");
    QTest::newRow("slash") << QStringLiteral("ab/cd");
    QTest::newRow("query and fragment") << QStringLiteral("ab?x=1#top");
    QTest::newRow("percent") << QStringLiteral("100%25");
    QTest::newRow("dots inside") << QStringLiteral("a..b");
    QTest::newRow("space and Chinese") << QStringLiteral("张 三+");
}

void tst_RequestRoutine::userNameIsOnePathSegment() {
    QFETCH(QString, username);
    RegisterPlayerExistViewModel exists;
    exists.username = username;
    sendAndWait(exists);
    const QJsonObject request = m_demo.lastRequest(QStringLiteral("isPlayerExist"));
    QCOMPARE(request.value(u"method").toString(), QStringLiteral("GET"));
    // Besides the path, the decoded name must come back equal to the typed one.
    QCOMPARE(request.value(u"fields").toObject().value(u"username").toString(), username);
    const QString path = request.value(u"path").toString();
    // Five slashes means the name added none of its own, whatever it contains.
    QCOMPARE(path.count(u'/'), 5); // "/api/player_center/isPlayerExist/KEY/NAME"
    // The key is also sent as an api_key query item, besides its path segment.
    QCOMPARE(request.value(u"query").toObject().value(u"api_key").toString(), m_demo.apiKey());
}

void tst_RequestRoutine::dotOnlyUserNameIsNotSent() {
    // ".." would climb out of its segment once the address is resolved: nothing is sent.
    for (const QString &name : {QStringLiteral("."), QStringLiteral("..")}) {
        RegisterPlayerExistViewModel exists;
        exists.username = name;
        const RequestOutcome outcome = sendAndWait(exists)->outcome();
        // Each dot-only name ends as a transport failure with a fixed text, and no toast is raised
        // (checked after the loop).
        QVERIFY(outcome.failure());
        QCOMPARE(outcome.failure()->text, QStringLiteral("请求地址无效"));
        QCOMPARE(outcome.failure()->source, RequestOutcome::FailureSource::Transport);
    }
    // Neither name reached the server.
    QCOMPARE(m_demo.requestsTo(QStringLiteral("isPlayerExist")).size(), 0);
    QCOMPARE(m_feedback.toasts, QStringList());
}

void tst_RequestRoutine::userNameIsTheEndpointKey() {
    // Error texts of the user-name check are keyed by the typed name, decoded; a typed name that happens to
    // be an endpoint's does not borrow that endpoint's success toast.
    TestEnvironment::useBaseUrl(m_scripted.baseUrl(), m_demo.apiKey());
    // The shared error table is saved, then replaced with one that has an entry only under the key
    // "a/b".
    const kit::Json table = StringsManager::shared().apiErrJson;
    StringsManager::shared().apiErrJson = kit::Json::parse(R"({"a/b": {"5": {"chinise": "按名字查到"}}})");
    // Code 5 under the key "a/b" selects the table text over the server's own message.
    m_scripted.setReply(R"({"success":false,"code":5,"message":"服务器的话"})");
    RegisterPlayerExistViewModel exists;
    exists.username = QStringLiteral("a/b");
    QCOMPARE(sendAndWait(exists)->failureText(), std::optional<QString>(QStringLiteral("按名字查到")));
    // The slash in the name goes out as %2F, so the name stays one path segment.
    QVERIFY(m_scripted.lastTarget().contains("/a%2Fb?"));

    // This body carries a success message, yet with the name "login" no success toast follows. The
    // final toast list holds only the earlier failure toast.
    m_scripted.setReply(R"({"success":true,"message":"可以使用"})");
    exists.username = QStringLiteral("login");
    QVERIFY(sendAndWait(exists)->outcome().isSuccess());
    StringsManager::shared().apiErrJson = table;
    QCOMPARE(m_feedback.toasts, QStringList{QStringLiteral("按名字查到|ProgressFailure")});
}

// The flag starts true and afterwards follows the isDropDown argument of the latest request. It is
// also readable as the Qt property "isDropDown".
void tst_RequestRoutine::isDropDownFollowsTheLastRequest() {
    ProbeViewModel probe(QStringLiteral("listBanners"));
    QVERIFY(probe.isDropDown());
    sendAndWait(probe, false);
    QVERIFY(!probe.isDropDown());
    QCOMPARE(probe.property("isDropDown"), QVariant(false));
    sendAndWait(probe, true);
    QVERIFY(probe.isDropDown());
}

void tst_RequestRoutine::wrongShapeIsUnusable() {
    // A list step given an object keeps its list; the screen hears that the reply was unusable.
    TestEnvironment::useBaseUrl(m_scripted.baseUrl(), m_demo.apiKey());
    m_scripted.setReply(R"({"success":true,"result":{"playerBankDetailsId":"1"}})");
    BankAccountBodyViewModel accounts;
    // One element is placed in the list so that a cleared or replaced list would show as a size
    // change.
    accounts.modelData = {std::make_shared<BankAccountBodyModel>()};
    QVERIFY(sendAndWait(accounts)->outcome().isUnusable());
    QCOMPARE(accounts.modelData.size(), 1);
    // The reply is unusable, and nothing is recorded in m_feedback's events.
    QCOMPARE(m_feedback.events, QStringList());
}

// Every body claims success but yields no account: no result, a numeric playerId, no token, or a
// result that is a list.
void tst_RequestRoutine::loginWithoutAccountIsUnusable_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("no result") << QByteArray(R"({"success":true,"message":"登录成功"})");
    QTest::newRow("player id as a number") << QByteArray(
        R"({"success":true,"message":"登录成功","result":{"playerName":"demo","playerId":5,"token":"t"}})");
    QTest::newRow("no token") << QByteArray(
        R"({"success":true,"message":"登录成功","result":{"playerName":"demo","playerId":"5"}})");
    QTest::newRow("result is a list") << QByteArray(R"({"success":true,"message":"登录成功","result":[]})");
}

void tst_RequestRoutine::loginWithoutAccountIsUnusable() {
    QFETCH(QByteArray, body);
    TestEnvironment::useBaseUrl(m_scripted.baseUrl(), m_demo.apiKey());
    m_scripted.setReply(body);
    LoginBodyViewModel login;
    login.parameters = {{QStringLiteral("username"), QStringLiteral("demo")}};
    RequestWatch watch;
    // m_feedback's overlay is used here so that its hide is recorded in events, next to the toast.
    // The wait is for that hide, up to 20 s.
    login.request(true, nullptr, m_feedback.waitOverlay(), watch.completion());
    QTRY_VERIFY_WITH_TIMEOUT(m_feedback.events.contains(QStringLiteral("hide")), 20000);
    QVERIFY(watch.outcome().isUnusable());
    QVERIFY(!UserAccount::load());
    // The overlay comes down first, then a generic failure toast. No success toast appears despite
    // "success":true.
    QCOMPARE(m_feedback.events,
             QStringList({QStringLiteral("hide"), QStringLiteral("服务器错误|ProgressFailure")}));
}

void tst_RequestRoutine::loginStoresTheAccount() {
    LoginBodyViewModel login;
    login.parameters = {{QStringLiteral("username"), DemoPlatform::demoUser},
                        {QStringLiteral("password"), DemoPlatform::demoPassword}};
    // A fixed clock lets timeStamp be compared exactly. The empty function right after the request
    // restores the normal clock for later tests.
    UserAccount::setClockForTesting([] { return qint64(1700000000); });
    const RequestOutcome outcome = sendAndWait(login)->outcome();
    UserAccount::setClockForTesting({});
    QVERIFY(outcome.isSuccess());
    QCOMPARE(outcome.success()->text, QStringLiteral("登录成功"));
    const std::optional<UserAccount> account = UserAccount::load();
    QVERIFY(account);
    QCOMPARE(account->playerName, DemoPlatform::demoUser);
    QCOMPARE(account->timeStamp, qint64(1700000000));
    QVERIFY(!account->token.isEmpty());
    QCOMPARE(m_feedback.toasts, QStringList{QStringLiteral("登录成功|ProgressSuccess")});
}

void tst_RequestRoutine::destroyedScreenIsSkipped() {
    // The screen goes away while the login is in flight: the account is still stored, the screen's
    // completion is not called, and the overlay it raised still comes down.
    auto screen = std::make_unique<QObject>();
    auto login = std::make_shared<LoginBodyViewModel>();
    login->parameters = {{QStringLiteral("username"), DemoPlatform::demoUser},
                         {QStringLiteral("password"), DemoPlatform::demoPassword}};
    RequestWatch gone;
    // The completion is tied to screen, which is destroyed before the reply arrives.
    login->request(true, screen.get(), gone.overlay(), gone.completion());
    screen.reset();
    QVERIFY(gone.waitForEnd());
    // The completion never ran, though the wait still ended.
    QVERIFY(gone.outcomes.empty());
    // The account was stored by the view model's own reply handling, without the screen.
    QVERIFY(UserAccount::load());

    // With the screen alive the completion runs.
    QObject alive;
    RequestWatch shown;
    // The same shared view model is reused for a second login.
    login->request(true, &alive, shown.overlay(), shown.completion());
    QVERIFY(shown.waitForEnd());
    QVERIFY(shown.outcome().isSuccess());
}

void tst_RequestRoutine::destroyedViewModelStillHidesItsOverlay() {
    // A view model that is not shared dies in flight: no outcome, but its overlay does not stay up.
    RequestWatch watch;
    {
        // A stack object, destroyed at the end of this block while its request is still out.
        ProbeViewModel probe(QStringLiteral("listBanners"));
        probe.request(true, nullptr, watch.overlay(), watch.completion());
    }
    QVERIFY(watch.waitForEnd());
    QVERIFY(watch.outcomes.empty());
}

// The shared_ptr is dropped right after sending. The weak_ptr then shows the view model stays
// alive until the slow login reply has stored the account, and is released after that.
void tst_RequestRoutine::requestKeepsItsViewModelAlive() {
    auto login = std::make_shared<LoginBodyViewModel>();
    login->parameters = {{QStringLiteral("username"), DemoPlatform::demoUser},
                         {QStringLiteral("password"), DemoPlatform::demoPassword}};
    const std::weak_ptr<LoginBodyViewModel> watch = login;
    // Makes the demo's login answer slowly, so the reset below happens while the request is in
    // flight.
    QVERIFY(m_demo.setFault(QStringLiteral("login"), QStringLiteral("slow"), 1, 300));
    // This overload takes only the drop-down flag and a completion: no screen, no overlay.
    login->request(true, [](const RequestOutcome &) {});
    login.reset();
    QVERIFY(!watch.expired());
    QTRY_VERIFY_WITH_TIMEOUT(UserAccount::load().has_value(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(watch.expired(), 10000);
}

// Four combinations; only a load (changes false) drops the older answer, whether the newer one
// succeeded or failed.
void tst_RequestRoutine::olderAnswerAfterANewerOne_data() {
    QTest::addColumn<bool>("changes");
    QTest::addColumn<bool>("newerFails");
    QTest::addColumn<bool>("olderDropped");
    QTest::newRow("a load, the newer kept") << false << false << true;
    QTest::newRow("a load, the newer failed") << false << true << true;
    QTest::newRow("a change, the newer kept") << true << false << false;
    QTest::newRow("a change, the newer failed") << true << true << false;
}

// The first balance is carried out while the wallet holds 1288.50 and answered only after money arrived and
// a second request ended. A load's older answer never replaces the newer one, nor a newer failure, after
// which what the platform holds is unknown; a change the platform carried out is always handed on.
void tst_RequestRoutine::olderAnswerAfterANewerOne() {
    QFETCH(bool, changes);
    QFETCH(bool, newerFails);
    QFETCH(bool, olderDropped);
    logIn();
    const std::shared_ptr<MineBalanceViewModel> balance =
        changes ? std::make_shared<ChangingBalanceViewModel>() : std::make_shared<MineBalanceViewModel>();
    const QString endpoint = balance->relativeURL();
    // The next reply from this endpoint is held back. The wait that follows ensures the first
    // request is parked before anything else happens.
    QVERIFY(m_demo.holdReplies(endpoint, 1));
    RequestWatch older;
    balance->request(true, nullptr, older.overlay(), older.completion());
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.heldReplies(endpoint), 1, 10000);

    // A deposit of 100, once settled, takes the wallet from 1288.50 to 1388.50 before the newer
    // request is sent.
    QVERIFY(!m_demo.makeManualDeposit(UserAccount::load()->token, QStringLiteral("100")).isEmpty());
    QVERIFY(m_demo.settleManualDeposit());
    // Only the newer request gets a code-103 failure.
    if (newerFails)
        QVERIFY(m_demo.setFailure(endpoint, 103, QStringLiteral("系统繁忙"), 1));
    RequestWatch newer;
    balance->request(true, nullptr, newer.overlay(), newer.completion());
    QVERIFY(newer.waitForEnd());
    QCOMPARE(newer.outcome().isSuccess(), !newerFails);

    QCOMPARE(m_demo.releaseReplies(endpoint), 1);
    QVERIFY(older.waitForEnd());
    // A dropped older answer is "superseded by shown" only when the newer one succeeded, since a
    // failed newer answer put nothing on screen.
    QCOMPARE(older.outcome().isSuperseded(), olderDropped);
    QCOMPARE(older.outcome().isSupersededByShown(), olderDropped && !newerFails);
    QCOMPARE(older.outcome().isSuccess(), !olderDropped);
    // A change keeps the older reply's 1288.50. A load after a successful newer reply keeps
    // 1388.50. A load after a failed newer reply keeps the default value of a fresh
    // MineBalanceViewModel, because neither reply was applied.
    const QString kept = !olderDropped ? QStringLiteral("1288.50")
                         : newerFails  ? MineBalanceViewModel().modelData.mainAmount.text()
                                       : QStringLiteral("1388.50");
    QCOMPARE(balance->modelData.mainAmount.text(), kept);
}

QTEST_MAIN(tst_RequestRoutine)
#include "tst_RequestRoutine.moc"
