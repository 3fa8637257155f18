/*
 * Tests the login screen end to end against the demo platform. A successful login stores the
 * account under a pinned clock, shows a toast and pops, and later requests carry the member's name
 * and token. Other tests cover what the remember toggle keeps in Settings and the secret store
 * after success and failure, and how stored values fill the fields on load. They also check that
 * failures leave screen and fields alone, that a code160 fault and an undecodable success store
 * nothing, that a refusing secret store still lets the login finish, and that no password reaches
 * the log.
 */
#include "LoginScreenHost.h"

#include "support/LocalPageServer.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "platform/core/SecureStore.h"
#include "platform/core/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Returned by the account clock so the stored timeStamp can be compared exactly.
constexpr qint64 pinnedNow = 1'765'000'000;
const QString oldName = QStringLiteral("olduser");
const QString oldPassword = QStringLiteral("old-secret");

// nullopt when nothing is stored or the store refuses; stored bytes are read as UTF-8.
std::optional<QString> storedPassword() {
    const std::optional<QByteArray> stored = kit::SecureStore::shared().read(LoginController::pwdKey);
    return stored ? std::optional<QString>(QString::fromUtf8(*stored)) : std::nullopt;
}

// A nullopt password writes nothing, leaving whatever the secret store already holds.
void storeRemembered(bool remember, const QString &name, const std::optional<QString> &password) {
    kit::Settings::setValue(LoginController::isRememberKey, remember);
    kit::Settings::setValue(LoginController::nameKey, name);
    if (password)
        kit::SecureStore::shared().write(LoginController::pwdKey, password->toUtf8());
}

// A secret store that refuses everything, as a keyring that is locked or gone would.
class RefusingSecureStore : public kit::SecureStore {
public:
    std::optional<QByteArray> read(const QString &) override { return std::nullopt; }
    bool write(const QString &, const QByteArray &) override { return false; }
    bool remove(const QString &) override { return false; }
};

// Every message the process logs while it lives.
struct LogCapture {
    // Static because the handler is a captureless lambda turned into a plain function pointer,
    // which cannot reach an instance; each new capture empties it.
    static inline QStringList messages;
    QtMessageHandler previous;
    LogCapture() {
        messages.clear();
        // The previous handler is kept so the destructor can restore it, ending the capture when
        // the object leaves scope.
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { messages << text; });
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
};
} // namespace

class tst_LoginController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void successStoresAccountToastsAndPops();
    void rememberedAfterLogin_data();
    void rememberedAfterLogin();
    void rememberToggleIsStoredAtOnce();
    void loadingFillsRememberedFields_data();
    void loadingFillsRememberedFields();
    void failureKeepsFieldsAndScreen_data();
    void failureKeepsFieldsAndScreen();
    void code160DoesNothingAndLeavesNothingStuck();
    void undecodableSuccessStoresNothing_data();
    void undecodableSuccessStoresNothing();
    void refusingSecretStoreStillCompletesLogin();
    void passwordNeverLogged();

private:
    void waitForReply(LoginScreenHost &host);

    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
};

void tst_LoginController::initTestCase() {
    // Set before starting so every account stored during the run gets the pinned time;
    // cleanupTestCase passes an empty function to clear it.
    UserAccount::setClockForTesting([] { return pinnedNow; });
    QVERIFY(m_host.start());
}

void tst_LoginController::init() {
    QVERIFY(m_host.reset());
    // The remember flag and name start absent in every test; the secret store's password is not
    // removed here.
    for (const QString &key : {LoginController::isRememberKey, LoginController::nameKey})
        kit::Settings::remove(key);
}

void tst_LoginController::cleanupTestCase() {
    UserAccount::setClockForTesting({});
}

// The wait overlay leaves when the reply has been handled, on every path.
void tst_LoginController::waitForReply(LoginScreenHost &host) {
    // Waits for the wait overlay to go rather than for a toast, because the code160 path shows no
    // toast at all.
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), 15000);
}

void tst_LoginController::successStoresAccountToastsAndPops() {
    LoginScreenHost host(m_host);
    host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    // The loading text is on screen right after the click, before any reply.
    QVERIFY(host.overlayTexts().contains(QStringLiteral("登录中...")));
    QTRY_VERIFY_WITH_TIMEOUT(!host.loginShown(), 15000);
    QCOMPARE(host.navigation->topViewController(), host.root);
    QVERIFY(host.overlayTexts().contains(QStringLiteral("登录成功")));

    const std::optional<UserAccount> account = UserAccount::load();
    QVERIFY(account);
    QCOMPARE(account->playerName, DemoPlatform::demoUser);
    QCOMPARE(account->playerId, QStringLiteral("10086"));
    QCOMPARE(account->timeStamp, pinnedNow);
    QVERIFY(!account->token.isEmpty());
    const QJsonObject sent = m_demo.lastRequest(QStringLiteral("login")).value(u"fields").toObject();
    QCOMPARE(sent.value(u"username").toString(), DemoPlatform::demoUser);

    // From now on requests carry the member's login.
    auto balance = std::make_shared<MineBalanceViewModel>();
    bool answered = false;
    balance->request(true, [&](const RequestOutcome &) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    const QJsonObject next =
        m_demo.lastRequest(QStringLiteral("queryPlayerBalance")).value(u"fields").toObject();
    QCOMPARE(next.value(u"username").toString(), DemoPlatform::demoUser);
    // The platform records the token masked, so the stored token is masked the same way before
    // comparing.
    QCOMPARE(next.value(u"token").toString(), DemoPlatform::masked(account->token));
}

void tst_LoginController::rememberedAfterLogin_data() {
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<std::optional<QString>>("expectedPassword");

    const QString right = DemoPlatform::demoPassword;
    const QString wrong = QStringLiteral("wrong-password");
    QTest::newRow("remembering, success") << true << right << DemoPlatform::demoUser << std::optional(right);
    // A failed login leaves the earlier name and password in place even with remembering on.
    QTest::newRow("remembering, failure") << true << wrong << oldName << std::optional(oldPassword);
    // A success without remembering clears the stored name and removes the password.
    QTest::newRow("not remembering, success") << false << right << QString() << std::optional<QString>();
    QTest::newRow("not remembering, failure") << false << wrong << oldName << std::optional(oldPassword);
}

void tst_LoginController::rememberedAfterLogin() {
    QFETCH(bool, remember);
    QFETCH(QString, password);
    QFETCH(QString, expectedName);
    QFETCH(std::optional<QString>, expectedPassword);
    // Stored with remembering off, so in each row the click below, not the stored flag, decides.
    storeRemembered(false, oldName, oldPassword);

    LoginScreenHost host(m_host);
    if (remember)
        host.click("rememberBtn");
    host.logIn(DemoPlatform::demoUser, password);
    waitForReply(host);
    // Only the wrong password leaves the login on top.
    QCOMPARE(host.loginShown(), password != DemoPlatform::demoPassword);

    // The flag follows the toggle whatever the outcome, as the remembering-failure row shows.
    QCOMPARE(kit::Settings::boolValue(LoginController::isRememberKey), remember);
    QCOMPARE(kit::Settings::stringValue(LoginController::nameKey), expectedName);
    QCOMPARE(storedPassword(), expectedPassword);
}

void tst_LoginController::rememberToggleIsStoredAtOnce() {
    LoginScreenHost host(m_host);
    QPushButton *remember = host.button("rememberBtn");
    QVERIFY(!remember->isChecked());
    host.click("rememberBtn");
    QVERIFY(remember->isChecked());
    // Each toggle is written to Settings at once, before any login.
    QCOMPARE(kit::Settings::value(LoginController::isRememberKey).toBool(), true);
    host.click("rememberBtn");
    QVERIFY(!remember->isChecked());
    QCOMPARE(kit::Settings::value(LoginController::isRememberKey).toBool(), false);
}

void tst_LoginController::loadingFillsRememberedFields_data() {
    QTest::addColumn<bool>("remember");
    QTest::addColumn<std::optional<QString>>("storedPassword");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownPassword");

    QTest::newRow("remembered") << true << std::optional(oldPassword) << oldName << oldPassword;
    // Remembering with no stored password fills the name only.
    QTest::newRow("remembering, password gone") << true << std::optional<QString>() << oldName << QString();
    // Without remembering neither field is filled, though both values are stored.
    QTest::newRow("not remembering") << false << std::optional(oldPassword) << QString() << QString();
}

void tst_LoginController::loadingFillsRememberedFields() {
    QFETCH(bool, remember);
    QFETCH(std::optional<QString>, storedPassword);
    QFETCH(QString, shownName);
    QFETCH(QString, shownPassword);
    storeRemembered(remember, oldName, storedPassword);

    LoginScreenHost host(m_host);
    QCOMPARE(host.button("rememberBtn")->isChecked(), remember);
    QCOMPARE(host.userField()->text(), shownName);
    QCOMPARE(host.pwdField()->text(), shownPassword);
    QCOMPARE(host.pwdField()->echoMode(), QLineEdit::Password);
}

void tst_LoginController::failureKeepsFieldsAndScreen_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("toast");
    QTest::newRow("wrong password") << DemoPlatform::demoUser << u"not-it"_s << u"用户名或密码错误"_s;
    // Nothing is checked on the phone: empty fields go to the platform, which answers.
    QTest::newRow("empty fields") << QString() << QString() << u"请输入用户名和密码"_s;
}

void tst_LoginController::failureKeepsFieldsAndScreen() {
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, toast);
    LoginScreenHost host(m_host);
    host.logIn(userName, password);
    // The failure toast comes first; the wait overlay leaves after it.
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().contains(toast), 15000);
    waitForReply(host);
    QVERIFY(host.loginShown());
    QCOMPARE(host.userField()->text(), userName);
    QCOMPARE(host.pwdField()->text(), password);
    QVERIFY(!UserAccount::load());
    const QJsonObject sent = m_demo.lastRequest(u"login"_s).value(u"fields").toObject();
    QCOMPARE(sent.value(u"username").toString(), userName);
    // The password key is sent even when empty, as the empty-fields row shows.
    QVERIFY(sent.contains(u"password"));
}

void tst_LoginController::code160DoesNothingAndLeavesNothingStuck() {
    // The fault applies to the first login here; the second click in this test gets a normal
    // answer.
    QVERIFY(m_demo.setFault(QStringLiteral("login"), QStringLiteral("code160"), 1));
    LoginScreenHost host(m_host);
    host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    waitForReply(host);
    // Exactly one request: the screen does not retry after code160.
    QCOMPARE(m_demo.requestsTo(QStringLiteral("login")).size(), 1);
    // No toast and no overlay are left behind.
    QVERIFY(host.overlayTexts().isEmpty());
    QVERIFY(host.loginShown());
    QVERIFY(!UserAccount::load());

    // Nothing is stuck: the same button logs in once the platform answers again.
    QVERIFY(host.button("loginBtn")->isEnabled());
    host.click("loginBtn");
    QTRY_VERIFY_WITH_TIMEOUT(!host.loginShown(), 15000);
    QVERIFY(UserAccount::load());
}

void tst_LoginController::undecodableSuccessStoresNothing_data() {
    QTest::addColumn<QJsonValue>("result");
    QTest::newRow("playerId not text") << QJsonValue(
        QJsonObject{{u"playerName"_s, u"demo"_s}, {u"playerId"_s, 10086}, {u"token"_s, u"t"_s}});
    QTest::newRow("token missing") << QJsonValue(
        QJsonObject{{u"playerName"_s, u"demo"_s}, {u"playerId"_s, u"10086"_s}});
    QTest::newRow("no object") << QJsonValue(QJsonArray{1, 2});
}

void tst_LoginController::undecodableSuccessStoresNothing() {
    QFETCH(QJsonValue, result);
    // The demo platform always answers a complete account, so this reply comes from a page server of its own.
    LocalPageServer server;
    QVERIFY(server.start());
    const QJsonObject envelope{
        {u"success"_s, true}, {u"code"_s, 0}, {u"message"_s, u"登录成功"_s}, {u"result"_s, result}};
    server.addPage(QStringLiteral("/api/player_center/login"), QJsonDocument(envelope).toJson(),
                   "application/json; charset=utf-8");
    TestEnvironment::useBaseUrl(server.url(QString()).toString(), m_demo.apiKey());
    storeRemembered(true, oldName, oldPassword);

    LoginScreenHost host(m_host);
    host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    // An undecodable success is shown as a server error, never as a successful login.
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().contains(QStringLiteral("服务器错误")), 15000);
    QVERIFY(!host.overlayTexts().contains(QStringLiteral("登录成功")));
    QVERIFY(host.loginShown());
    QVERIFY(!UserAccount::load());
    // Remembered values are left as they were, since the login did not complete.
    QCOMPARE(kit::Settings::stringValue(LoginController::nameKey), oldName);
    QCOMPARE(storedPassword(), std::optional(oldPassword));
}

void tst_LoginController::refusingSecretStoreStillCompletesLogin() {
    // Replaces the shared secret store, so reads give nothing and writes fail.
    kit::SecureStore::setShared(std::make_unique<RefusingSecureStore>());
    kit::Settings::setValue(LoginController::isRememberKey, true);
    LoginScreenHost host(m_host);
    // Remembering is on, yet the password field stays empty because the refusing store returns
    // nothing.
    QCOMPARE(host.pwdField()->text(), QString());
    host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QTRY_VERIFY_WITH_TIMEOUT(!host.loginShown(), 15000);
    // The name is still saved in Settings though the password write failed.
    QCOMPARE(kit::Settings::stringValue(LoginController::nameKey), DemoPlatform::demoUser);
}

void tst_LoginController::passwordNeverLogged() {
    const QString secret = QStringLiteral("s3cret-never-logged");
    LogCapture capture;
    kit::SecureStore::setShared(std::make_unique<RefusingSecureStore>());
    // Wrong logins with remembering on and off, then a real one, so the secret passes through
    // every store path.
    for (const bool remember : {true, false}) {
        kit::Settings::setValue(LoginController::isRememberKey, remember);
        LoginScreenHost host(m_host);
        host.logIn(DemoPlatform::demoUser, secret);
        waitForReply(host);
    }
    {
        LoginScreenHost host(m_host);
        host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
        QTRY_VERIFY_WITH_TIMEOUT(!host.loginShown(), 15000);
    }
    QVERIFY(!LogCapture::messages.isEmpty()); // the refused store was reported...
    for (const QString &message : std::as_const(LogCapture::messages)) {
        QVERIFY2(!message.contains(secret), qPrintable(message)); // ...without a secret
        QVERIFY2(!message.contains(DemoPlatform::demoPassword), qPrintable(message));
    }
}

// A full application is needed because the screens create widgets.
QTEST_MAIN(tst_LoginController)
#include "tst_LoginController.moc"
