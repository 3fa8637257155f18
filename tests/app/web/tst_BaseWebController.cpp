/*
 * Tests the web screens end to end against pages served by a local server. They check the login
 * hand-off written to the page's local storage before its own scripts run, which origins and
 * routes receive it, the refusal of addresses that are not web pages, and the script-message
 * bridge that opens addresses in an external browser, here a recorder. initTestCase starts the
 * screen host and the main server, whose address becomes the base URL, then a second server on
 * another port, and installs the recorder. init resets the host, clears what was recorded and
 * clears local storage under both host names.
 */
#include "WebScreenHost.h"

#include "app/model/AppConfig.h"
#include "app/model/UserAccount.h"

#include <QJsonDocument>
#include <QJsonObject>

using WebScreenHost::evaluate;
using WebScreenHost::Host;

namespace {
// Reads the hand-off the way a player-site page does: from its own first script.
const QByteArray readerPage =
    "<html><head><script>window.seen = window.localStorage.getItem('jsonTavrix');</script></head>"
    "<body>app</body></html>";

// Posts the body given as JSON in the address's fragment, then a sentinel so the test knows it is done.
const QByteArray posterPage = R"(<html><body><script>
var handlers = window.webkit.messageHandlers;
handlers.Tavrix.postMessage(JSON.parse(decodeURIComponent(window.location.hash.slice(1))));
handlers.Tavrix.postMessage('https://sentinel.example/done');
</script></body></html>)";

// The poster page's second message; waiting for two messages means the body has been handled, and
// this address is then dropped from what was recorded.
const QString sentinel = QStringLiteral("https://sentinel.example/done");

// A member with the given name and a fixed id and token, logged in now, so the login is never too
// old during a case.
UserAccount member(const QString &playerName = QStringLiteral("demo")) {
    return UserAccount{playerName, QStringLiteral("p-1001"), QStringLiteral("tok-abc"),
                       UserAccount::currentTime()};
}

// Puts any JSON value in the fragment. The value is wrapped in a one-element array so even a bare
// string or number serialises, and the brackets are cut off again with mid. For example, 42
// becomes "[42]", then "42", and the page parses that back to 42.
QUrl posterUrl(const LocalPageServer &server, const QJsonValue &body, const QString &host) {
    QUrl url = server.url(QStringLiteral("/poster"), host);
    const QByteArray json = QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact);
    url.setFragment(
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json.mid(1, json.size() - 2)))),
        QUrl::StrictMode);
    return url;
}
} // namespace

class TestBaseWebController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void handOffReachesThePageBeforeItsScripts_data();
    void handOffReachesThePageBeforeItsScripts();
    void noHandOffWithoutMemberOrRoute_data();
    void noHandOffWithoutMemberOrRoute();
    void logoutRemovesTheHandOffAtNextAppearance();
    void otherOriginsGetNoToken_data();
    void otherOriginsGetNoToken();
    void handOffJsonNeedsMemberAndRoute();
    void onlyWebAddressesLoad_data();
    void onlyWebAddressesLoad();

    void bridgeOpensAddresses_data();
    void bridgeOpensAddresses();
    void bridgeIgnoresPagesOfOtherOrigins_data();
    void bridgeIgnoresPagesOfOtherOrigins();
    void queryStringEncodesEachField();

private:
    QString seenByPage(const QUrl &url);
    QList<QUrl> openedFor(const QUrl &url);
    // The same page on another origin than the configured sites'.
    QUrl foreignUrl(const QString &path, const QString &kind) const;

    LocalPageServer m_server;
    LocalPageServer m_otherPort; // the same host, another port: another origin
    // Records each address the bridge opens instead of opening it.
    kit::RecordingExternalBrowser m_browser;
    ScreenHost m_host;
};

void TestBaseWebController::initTestCase() {
    // The host and main server must be up before any page can be added to them.
    QVERIFY(WebScreenHost::setUp(m_host, m_server));
    m_server.addPage(QStringLiteral("/app"), readerPage);
    m_server.addPage(QStringLiteral("/poster"), posterPage);
    m_server.addPage(QStringLiteral("/clear"),
                     "<html><body><script>localStorage.clear();</script></body></html>");
    QVERIFY(m_otherPort.start());
    // The other port serves the reader and poster pages only; clearing storage always goes through
    // the main server.
    for (const QString &path : {QStringLiteral("/app"), QStringLiteral("/poster")})
        m_otherPort.addPage(path, path == QStringLiteral("/app") ? readerPage : posterPage);
    kit::ExternalBrowser::install(&m_browser);
}

void TestBaseWebController::init() {
    QVERIFY(m_host.reset());
    m_browser.clear();
    // Each case starts from empty local storage on both names of the server.
    for (const QString &host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        kit::WebView view;
        QSignalSpy finished(&view, &kit::WebView::loadFinished);
        view.load(m_server.url(QStringLiteral("/clear"), host));
        QVERIFY(finished.wait(60000));
    }
}

void TestBaseWebController::cleanup() {
    // Leaves the next case logged out.
    UserAccount::remove();
}

// Returns "<not loaded>" when the page never loaded, so a failed load cannot pass for an empty
// hand-off; a null window.seen comes back as an empty string.
QString TestBaseWebController::seenByPage(const QUrl &url) {
    Host host(m_host);
    FullScreenWebController *screen = host.push(url);
    if (!screen)
        return QStringLiteral("<not loaded>");
    const QVariant seen = evaluate(screen->webView(), QStringLiteral("window.seen"));
    return seen.isValid() ? seen.toString() : QString();
}

void TestBaseWebController::handOffReachesThePageBeforeItsScripts_data() {
    // route is appended to the page address as text; app is the route the record should carry.
    QTest::addColumn<QString>("playerName");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("app");
    // The leading "#/" is removed: "#/game/lobby" gives "game/lobby", "#/" gives an empty app, and
    // in "#/a#/b" only the first "#/" goes. Quotes, backslashes, a newline and a percent sign in
    // the name survive the JSON round trip.
    QTest::newRow("lobby") << QStringLiteral("demo") << QStringLiteral("#/game/lobby")
                           << QStringLiteral("game/lobby");
    QTest::newRow("empty route") << QStringLiteral("demo") << QStringLiteral("#/") << QString();
    QTest::newRow("first of two routes")
        << QStringLiteral("demo") << QStringLiteral("#/a#/b") << QStringLiteral("a#/b");
    QTest::newRow("quote and backslash")
        << QStringLiteral("O'Neil\\\"x\n%1") << QStringLiteral("#/home") << QStringLiteral("home");
}

void TestBaseWebController::handOffReachesThePageBeforeItsScripts() {
    QFETCH(QString, playerName);
    QFETCH(QString, route);
    QFETCH(QString, app);
    member(playerName).save();

    // The route is appended as text, so the fragment reaches the screen exactly as written.
    const QString seen = seenByPage(QUrl(m_server.url(QStringLiteral("/app")).toString() + route));
    const QJsonObject record = QJsonDocument::fromJson(seen.toUtf8()).object();
    // The stored record is JSON with exactly four keys.
    QCOMPARE(record.size(), 4);
    QCOMPARE(record.value(QStringLiteral("token")).toString(), QStringLiteral("tok-abc"));
    QCOMPARE(record.value(QStringLiteral("playerName")).toString(), playerName);
    QCOMPARE(record.value(QStringLiteral("playerId")).toString(), QStringLiteral("p-1001"));
    QCOMPARE(record.value(QStringLiteral("app")).toString(), app);
}

void TestBaseWebController::noHandOffWithoutMemberOrRoute_data() {
    // No hand-off without a stored member, for a fragment without "/" after "#", or with no
    // fragment at all.
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("route");
    QTest::newRow("no member") << false << QStringLiteral("#/game/lobby");
    QTest::newRow("hash without slash") << true << QStringLiteral("#game");
    QTest::newRow("no fragment") << true << QString();
}

void TestBaseWebController::noHandOffWithoutMemberOrRoute() {
    QFETCH(bool, loggedIn);
    QFETCH(QString, route);
    if (loggedIn)
        member().save();
    QCOMPARE(seenByPage(QUrl(m_server.url(QStringLiteral("/app")).toString() + route)), QString());
}

void TestBaseWebController::logoutRemovesTheHandOffAtNextAppearance() {
    member().save();
    Host host(m_host);
    const QUrl url(m_server.url(QStringLiteral("/app")).toString() + QStringLiteral("#/home"));
    FullScreenWebController *screen = host.push(url);
    QVERIFY(screen);
    QVERIFY(!evaluate(screen->webView(), QStringLiteral("window.seen")).toString().isEmpty());

    // Logged out while another screen covers the page; the page is loaded again when it reappears.
    auto *cover = new kit::ViewController();
    host.navigation->pushViewController(cover, false);
    UserAccount::remove();
    host.navigation->popViewControllerAnimated(false);
    // Popping the cover makes the page appear again, and it loads again.
    QVERIFY(Host::waitForLoad(screen));
    QVERIFY(!evaluate(screen->webView(), QStringLiteral("window.seen")).isValid());
    // The reloaded page saw no hand-off, and the storage key itself has been removed.
    QVERIFY(!evaluate(screen->webView(), QStringLiteral("localStorage.getItem('jsonTavrix')")).isValid());
}

QUrl TestBaseWebController::foreignUrl(const QString &path, const QString &kind) const {
    // "other host" is the main server under the name localhost; any other kind is the second
    // server on its own port.
    return kind == u"other host" ? m_server.url(path, QStringLiteral("localhost")) : m_otherPort.url(path);
}

void TestBaseWebController::otherOriginsGetNoToken_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("other host") << QStringLiteral("other host");
    QTest::newRow("other port") << QStringLiteral("other port");
}

void TestBaseWebController::otherOriginsGetNoToken() {
    QFETCH(QString, kind);
    // A member is stored and the route is valid, so the origin alone decides that no hand-off is
    // given.
    member().save();
    const QUrl url(foreignUrl(QStringLiteral("/app"), kind).toString() + QStringLiteral("#/game/lobby"));
    QCOMPARE(seenByPage(url), QString());
}

void TestBaseWebController::handOffJsonNeedsMemberAndRoute() {
    FullScreenWebController screen;
    screen.setUrlStr(QStringLiteral("https://player.example/#/x"));
    // buildLoginHandOffJSON gives an empty optional without a member, compact JSON with the keys
    // in alphabetical order once one is stored, and empty again for a "#x" route.
    QVERIFY(!screen.buildLoginHandOffJSON());
    member().save();
    QCOMPARE(screen.buildLoginHandOffJSON().value_or(QString()),
             QStringLiteral(R"({"app":"x","playerId":"p-1001","playerName":"demo","token":"tok-abc"})"));
    screen.setUrlStr(QStringLiteral("https://player.example/#x"));
    QVERIFY(!screen.buildLoginHandOffJSON());
}

void TestBaseWebController::onlyWebAddressesLoad_data() {
    // A javascript address, a local file, a data address, a path with no host and an ftp address
    // are all refused.
    QTest::addColumn<QString>("refused");
    const QString page = m_server.url(QStringLiteral("/app")).toString();
    QTest::newRow("javascript") << QStringLiteral("javascript:location.assign('%1')").arg(page);
    QTest::newRow("file") << QStringLiteral("file:///etc/hostname");
    QTest::newRow("data") << QStringLiteral("data:text/html,<b>x</b>");
    QTest::newRow("no host") << QStringLiteral("/app");
    QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/app");
}

// A refused address loads nothing: the page's first load, and its only history entry, is the web page
// that the screen is given afterwards.
void TestBaseWebController::onlyWebAddressesLoad() {
    QFETCH(QString, refused);
    Host host(m_host);
    auto *screen = new FullScreenWebController();
    // The refused address is set before the first appearance, and loadStarted is watched from
    // before the push.
    screen->setUrlStr(refused);
    QSignalSpy started(screen->webView(), &kit::WebView::loadStarted);
    host.navigation->pushViewController(screen, false);

    // The good address is set afterwards, and covering and uncovering the screen makes it appear
    // again, so that address is loaded.
    screen->setUrlStr(m_server.url(QStringLiteral("/app")).toString());
    host.navigation->pushViewController(new kit::ViewController(), false);
    host.navigation->popViewControllerAnimated(false);
    QVERIFY(Host::waitForLoad(screen));
    // One start and no back history show that the refused address never began a load.
    QCOMPARE(started.size(), 1);
    QCOMPARE(screen->webView()->url(), m_server.url(QStringLiteral("/app")));
    QVERIFY(!screen->webView()->canGoBack());
}

QList<QUrl> TestBaseWebController::openedFor(const QUrl &url) {
    Host host(m_host);
    auto *screen = new FullScreenWebController();
    // Fully encoded, so the fragment's percent-encoding reaches the page unchanged.
    screen->setUrlStr(url.toString(QUrl::FullyEncoded));
    host.navigation->pushViewController(screen, false);
    QSignalSpy messages(screen->webView(), &kit::WebView::scriptMessageReceived);
    // Waits for both the body and the sentinel; on a timeout a marker address is returned, so the
    // caller's checks fail visibly.
    if (!WebTest::waitUntil([&] { return messages.size() >= 2; }))
        return {QUrl(QStringLiteral("about:no-messages"))};
    QList<QUrl> opened = m_browser.opened();
    opened.removeAll(QUrl(sentinel));
    return opened;
}

void TestBaseWebController::bridgeOpensAddresses_data() {
    // A text body is opened as it stands. A url with formData gets the fields added as a query,
    // appended after any query it already has and before its fragment.
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("opened");
    const auto form = [](const QString &url, const QJsonObject &fields) {
        return QJsonValue(QJsonObject{{QStringLiteral("url"), url}, {QStringLiteral("formData"), fields}});
    };
    const QString pay = QStringLiteral("https://pay.example/form");
    QTest::newRow("text") << QJsonValue(QStringLiteral("https://pay.example/a?x=1"))
                          << "https://pay.example/a?x=1";
    QTest::newRow("text already encoded")
        << QJsonValue(QStringLiteral("https://pay.example/a%20b?q=%26")) << "https://pay.example/a%20b?q=%26";
    QTest::newRow("one field") << form(pay, {{QStringLiteral("a"), 1}}) << "https://pay.example/form?a=1";
    QTest::newRow("two fields") << form(pay, {{QStringLiteral("a"), 1},
                                              {QStringLiteral("b"), QStringLiteral("x")}})
                                << "https://pay.example/form?a=1&b=x";
    // Field names and values are percent-encoded, with space as %20 and + as %2B, and non-ASCII
    // names are encoded as UTF-8 bytes.
    QTest::newRow("reserved characters")
        << form(pay, {{QStringLiteral("sign"), QStringLiteral("a&b=c+d%e f")}, {QStringLiteral("名"), 2.5}})
        << "https://pay.example/form?sign=a%26b%3Dc%2Bd%25e%20f&%E5%90%8D=2.5";
    QTest::newRow("address with query") << form(QStringLiteral("https://pay.example/f?id=7#top"),
                                                {{QStringLiteral("a"), QStringLiteral("1")}})
                                        << "https://pay.example/f?id=7&a=1#top";
    // A number, a form without formData or with formData that is not an object, and javascript or
    // file addresses, with or without a form, open nothing.
    QTest::newRow("number") << QJsonValue(42) << QString();
    QTest::newRow("object without formData")
        << QJsonValue(QJsonObject{{QStringLiteral("url"), pay}}) << QString();
    QTest::newRow("formData not an object")
        << QJsonValue(
               QJsonObject{{QStringLiteral("url"), pay}, {QStringLiteral("formData"), QStringLiteral("a=1")}})
        << QString();
    QTest::newRow("javascript") << QJsonValue(QStringLiteral("javascript:alert(1)")) << QString();
    QTest::newRow("file") << QJsonValue(QStringLiteral("file:///etc/passwd")) << QString();
    QTest::newRow("javascript with form")
        << form(QStringLiteral("javascript:alert(1)//"), {{QStringLiteral("a"), 1}}) << QString();
}

void TestBaseWebController::bridgeOpensAddresses() {
    QFETCH(QJsonValue, body);
    QFETCH(QString, opened);
    const QList<QUrl> urls = openedFor(posterUrl(m_server, body, QStringLiteral("127.0.0.1")));
    // An empty expectation means nothing may be opened; on failure the first opened address is
    // shown.
    if (opened.isEmpty()) {
        QVERIFY2(urls.isEmpty(), qPrintable(urls.value(0).toString()));
        return;
    }
    // Otherwise exactly one address is opened, compared in its fully encoded form.
    QCOMPARE(urls.size(), 1);
    QCOMPARE(urls.first().toString(QUrl::FullyEncoded), opened);
}

void TestBaseWebController::bridgeIgnoresPagesOfOtherOrigins_data() {
    // Uses the same two origin kinds as the hand-off test.
    otherOriginsGetNoToken_data();
}

void TestBaseWebController::bridgeIgnoresPagesOfOtherOrigins() {
    QFETCH(QString, kind);
    // "other host" is the main server under localhost; "other port" is the second server under
    // 127.0.0.1. Each page posts a valid web address.
    const QUrl url =
        kind == u"other host"
            ? posterUrl(m_server, QStringLiteral("https://pay.example/a"), QStringLiteral("localhost"))
            : posterUrl(m_otherPort, QStringLiteral("https://pay.example/a"), QStringLiteral("127.0.0.1"));
    QVERIFY(openedFor(url).isEmpty());
    // The recorder is checked whole as well, since openedFor drops the sentinel; an empty record
    // shows the sentinel was ignored too.
    QVERIFY(m_browser.opened().isEmpty());
}

void TestBaseWebController::queryStringEncodesEachField() {
    // An empty map still gives "?"; keys and values are percent-encoded, true is written as
    // "true", and pairs are joined with &.
    QCOMPARE(BaseWebController::queryStringFromDictionary({}), QStringLiteral("?"));
    QCOMPARE(BaseWebController::queryStringFromDictionary(
                 {{QStringLiteral("a b"), true}, {QStringLiteral("c"), 10}}),
             QStringLiteral("?a%20b=true&c=10"));
}

QTEST_MAIN(TestBaseWebController)
#include "tst_BaseWebController.moc"
