/*
 * Runs FullScreenWebController against the demo platform's own pages, which ScreenHost serves and
 * owns as its demo member. initTestCase starts the host and installs a RecordingExternalBrowser.
 * init resets the host before each test, and cleanup removes the stored account so one test's
 * login does not carry into the next. Each test pushes a page and reads element text through
 * textOf, or records what the page sent to the external browser.
 */
#include "WebScreenHost.h"

#include "support/DemoPlatform.h"

#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"

#include <QJsonDocument>
#include <QJsonObject>

using WebScreenHost::evaluate;
using WebScreenHost::Host;

// The web screens against the demo platform's own pages, as in the demo run of the app.
class TestWebDemoPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { UserAccount::remove(); }
    void chatPageShowsFullScreen();
    void lobbyGreetsTheLoggedInMember();
    void bridgeButtonsOpenTheExternalBrowser_data();
    void bridgeButtonsOpenTheExternalBrowser();

private:
    QString textOf(FullScreenWebController *screen, const QString &id);

    kit::RecordingExternalBrowser m_browser;
    ScreenHost m_host;
    // A reference into m_host. It is declared after m_host so that it binds once m_host is built.
    DemoPlatform &m_demo = m_host.demo;
};

void TestWebDemoPages::initTestCase() {
    QVERIFY(m_host.start());
    kit::ExternalBrowser::install(&m_browser);
}

void TestWebDemoPages::init() {
    QVERIFY(m_host.reset());
}

// Runs a script that returns the element's text, or null when no element has that id. toString
// turns null into an empty string.
QString TestWebDemoPages::textOf(FullScreenWebController *screen, const QString &id) {
    return evaluate(screen->webView(), QStringLiteral("(function(){var e=document.getElementById('%1');"
                                                      "return e ? e.textContent : null;})()")
                                           .arg(id))
        .toString();
}

void TestWebDemoPages::chatPageShowsFullScreen() {
    Host host(m_host);
    FullScreenWebController *screen = host.push(QUrl(chatPageURL()));
    QVERIFY(screen);
    QCOMPARE(textOf(screen, QStringLiteral("page-title")), QStringLiteral("在线客服"));
    // At least one request, since the page may ask /chat/ more than once.
    QVERIFY(m_demo.requestCount(QStringLiteral("/chat/")) >= 1);
}

void TestWebDemoPages::lobbyGreetsTheLoggedInMember() {
    const QString token = m_demo.login();
    QVERIFY(!token.isEmpty());
    // The account is saved before the push, so the screen finds a logged-in member. The page's
    // hand-off JSON must carry this same token.
    UserAccount{DemoPlatform::demoUser, QStringLiteral("1001"), token, UserAccount::currentTime()}.save();

    Host host(m_host);
    FullScreenWebController *screen = host.push(m_demo.url(QStringLiteral("/game/lobby/1#/game/lobby")));
    QVERIFY(screen);
    const QJsonObject handOff =
        QJsonDocument::fromJson(textOf(screen, QStringLiteral("login-handoff")).toUtf8()).object();
    QCOMPARE(handOff.value(QStringLiteral("token")).toString(), token);
    QCOMPARE(handOff.value(QStringLiteral("app")).toString(), QStringLiteral("game/lobby"));
    QCOMPARE(textOf(screen, QStringLiteral("handoff-player")), QStringLiteral("欢迎，demo"));
}

void TestWebDemoPages::bridgeButtonsOpenTheExternalBrowser_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    QTest::newRow("address") << QStringLiteral("bridge-text") << QStringLiteral("/site/download");
    QTest::newRow("address with form")
        << QStringLiteral("bridge-form") << QStringLiteral("/site/pay-guide?amount=100&order=A1001");
}

void TestWebDemoPages::bridgeButtonsOpenTheExternalBrowser() {
    QFETCH(QString, button);
    QFETCH(QString, opened);
    m_browser.clear();
    Host host(m_host);
    FullScreenWebController *screen = host.push(m_demo.url(QStringLiteral("/site/")));
    QVERIFY(screen);
    // Clicks the button from a script, not with a real tap. Each button must lead to exactly one
    // external open.
    screen->webView()->evaluateJavaScript(
        QStringLiteral("document.getElementById('%1').click()").arg(button));
    WebTest::waitUntil([&] { return m_browser.opened().size() == 1; }, 60000);
    QCOMPARE(m_browser.opened().size(), 1);
    // Compared fully encoded against the base address plus the path, so the query must come
    // through unchanged and in order.
    QCOMPARE(m_browser.opened().first().toString(QUrl::FullyEncoded), m_demo.baseUrl() + opened);
}

QTEST_MAIN(TestWebDemoPages)
#include "tst_WebDemoPages.moc"
