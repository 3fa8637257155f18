/*
 * Tests the app's web view against one local page server started in initTestCase, with an
 * off-the-record profile and a user-agent suffix. It covers the script-message bridge, user
 * scripts, new-window handling, history, load progress and timeouts, and HTML documents published
 * through HtmlDocumentSource. Pages are added to the shared server as each test needs them, and
 * the server records every request, so a test can count fetches of a path to tell whether a page
 * or image was really loaded. The helpers wrap the view's asynchronous loads and script callbacks
 * into blocking calls that give up after a timeout.
 */
#include "support/LocalPageServer.h"
#include "support/WebTest.h"

#include "platform/web/HtmlDocumentSource.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using kit::ScriptMessage;
using kit::UserScript;
using kit::WebView;

namespace {
// Posts three messages of different JSON types while parsing, one to a handler nobody registers,
// and one more on load, and it embeds /frame, which posts its own message.
const QByteArray bridgePage = R"(<html><body><script>
var h = window.webkit.messageHandlers;
h.Tavrix.postMessage('first');
h.Tavrix.postMessage({url: 'https://pay.example/x', formData: {a: 1}});
h.Tavrix.postMessage(42);
h.Other.postMessage('not registered');
window.addEventListener('load', function () { h.Tavrix.postMessage('after load'); });
</script><iframe src="/frame"></iframe></body></html>)";

const QByteArray framePage = R"(<html><body><script>
window.webkit.messageHandlers.Tavrix.postMessage('from frame');
</script></body></html>)";

// The script's answer, or "<no answer>" when none came in time; a late answer lands in shared state.
QVariant evaluate(WebView &view, const QString &script) {
    const auto answer = std::make_shared<std::optional<QVariant>>();
    // The lambda holds its own copy of the shared pointer, so the optional stays alive if the
    // answer comes after this function has returned.
    view.evaluateJavaScript(script, [answer](const QVariant &value) { *answer = value; });
    if (!WebTest::waitUntil([&] { return answer->has_value(); }))
        return QStringLiteral("<no answer>");
    return **answer;
}

bool loadAndWait(WebView &view, const QUrl &url, int timeoutMs = WebView::defaultTimeoutMs) {
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.load(url, timeoutMs);
    // True only when loadFinished arrives within 60 s and reports success; timeoutMs is the view's
    // own load limit, not this wait.
    return finished.wait(60000) && finished.last().value(0).toBool();
}

// Taps the button of the page's foreign frame once the frame has painted it. The engine may route a press
// by where it last knew the frame stood, so the tap comes again until the frame has seen one.
bool tapForeignFrame(WebView &view) {
    if (!WebTest::waitForPage(&view, QStringLiteral("window.frameReady === true"), 60000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // The frame spans x 0–300 and y 100–300, so (150, 200) is its centre. Each round taps there
    // and gives the page 3 s to report a press, for up to 60 s in all.
    while (!clock.hasExpired(60000)) {
        if (!WebTest::tap(&view, QPoint(150, 200)))
            return false;
        if (WebTest::waitForPage(&view, QStringLiteral("window.framePressed === true"), 3000))
            return true;
    }
    return false;
}
} // namespace

class TestWebView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void userAgentEndsWithSuffix();
    void bridgeDeliversMainFrameMessagesInOrder();
    void removedHandlerDropsMessages();
    void userScriptsRunAtDocumentCreation();
    void mainFrameOnlyScriptsSkipFrames();
    void newWindowLinksLoadInTheSameView();
    void onlyThePagesOwnTapsOpenNewWindows_data();
    void onlyThePagesOwnTapsOpenNewWindows();
    void historyGoesBack();
    void loadProgressRunsFromZeroToOne();
    void hangingLoadShowsTheFailurePage();
    void htmlOfAnySizeLoads_data();
    void htmlOfAnySizeLoads();
    void largeDocumentsAnswerTheAppAlone_data();
    void largeDocumentsAnswerTheAppAlone();

private:
    // Shared by every test and kept for the whole run, so pages added by one test stay served for
    // later ones.
    LocalPageServer m_server;
};

void TestWebView::initTestCase() {
    kit::WebProfile::setOffTheRecord(true);
    kit::WebProfile::setUserAgentSuffix(QStringLiteral("Tavrix"));
    QVERIFY(kit::WebProfile::isOffTheRecord());
    QVERIFY(m_server.start());
    m_server.addPage(QStringLiteral("/plain"), "<html><body><p id='p'>plain</p></body></html>");
    m_server.addPage(QStringLiteral("/bridge"), bridgePage);
    m_server.addPage(QStringLiteral("/frame"), framePage);
    // /hang never answers; the timeout test relies on this.
    m_server.addHangingPath(QStringLiteral("/hang"));
}

// The suffix appears both in the page's navigator.userAgent and in the request header the server
// saw, and it appears only once, not doubled.
void TestWebView::userAgentEndsWithSuffix() {
    WebView view;
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/plain"))));
    QVERIFY(evaluate(view, QStringLiteral("navigator.userAgent")).toString().endsWith(u"Tavrix"));
    QVERIFY(m_server.requests().last().userAgent.endsWith("Tavrix"));
    QVERIFY(!m_server.requests().last().userAgent.endsWith("TavrixTavrix"));
}

void TestWebView::bridgeDeliversMainFrameMessagesInOrder() {
    WebView view;
    view.addScriptMessageHandler(QStringLiteral("Tavrix"));
    QSignalSpy messages(&view, &WebView::scriptMessageReceived);
    const QUrl url = m_server.url(QStringLiteral("/bridge"));
    view.load(url);
    // Four messages are expected: 'first', the object, 42 and 'after load'; the post to Other has
    // no handler.
    WebTest::waitUntil([&] { return messages.size() == 4; }, 60000);
    QCOMPARE(messages.size(), 4);
    // The frame's message never comes: only the main frame reaches the app.
    WebTest::spin(500);
    QCOMPARE(messages.size(), 4);

    QList<ScriptMessage> fromMain;
    // Every message must name the registered handler and come from the main frame.
    for (const QList<QVariant> &args : std::as_const(messages)) {
        const auto message = args.value(0).value<ScriptMessage>();
        QCOMPARE(message.name, QStringLiteral("Tavrix"));
        QVERIFY(message.isMainFrame);
        fromMain.append(message);
    }
    QCOMPARE(fromMain.at(0).body, QJsonValue(QStringLiteral("first")));
    QCOMPARE(fromMain.at(1).body,
             QJsonValue(QJsonObject{{QStringLiteral("url"), QStringLiteral("https://pay.example/x")},
                                    {QStringLiteral("formData"), QJsonObject{{QStringLiteral("a"), 1}}}}));
    QCOMPARE(fromMain.at(2).body, QJsonValue(42));
    QCOMPARE(fromMain.at(3).body, QJsonValue(QStringLiteral("after load")));
    // The frame address of the first message equals the loaded address.
    QCOMPARE(fromMain.at(0).frameUrl, url);
}

// The handler is removed before the load, so none of the page's posts reach the signal; the
// half-second spin gives late messages time to arrive.
void TestWebView::removedHandlerDropsMessages() {
    WebView view;
    view.addScriptMessageHandler(QStringLiteral("Tavrix"));
    view.removeScriptMessageHandler(QStringLiteral("Tavrix"));
    QSignalSpy messages(&view, &WebView::scriptMessageReceived);
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/bridge"))));
    WebTest::spin(500);
    QCOMPARE(messages.size(), 0);
}

void TestWebView::userScriptsRunAtDocumentCreation() {
    WebView view;
    view.addUserScript(UserScript{QStringLiteral("window.seenByPage = typeof document.body;")});
    m_server.addPage(
        QStringLiteral("/reads-marker"),
        "<html><head><script>window.atHead = window.seenByPage;</script></head><body></body></html>");
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/reads-marker"))));
    // Ran before the page's first script, when there was no body yet.
    QCOMPARE(evaluate(view, QStringLiteral("window.atHead")).toString(), QStringLiteral("object"));

    // With all scripts removed, the reload leaves window.atHead undefined, which comes back as an
    // invalid QVariant.
    view.removeAllUserScripts();
    QVERIFY(view.userScripts().isEmpty());
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/reads-marker"))));
    QVERIFY(!evaluate(view, QStringLiteral("window.atHead")).isValid());
}

void TestWebView::mainFrameOnlyScriptsSkipFrames() {
    m_server.addPage(QStringLiteral("/outer"),
                     "<html><body><iframe id='f' src='/plain'></iframe></body></html>");
    const QString readFrame = QStringLiteral(
        "document.getElementById('f').contentWindow.marked === true && window.marked === true");
    // With mainFrameOnly true, only the outer page is marked and readFrame is false; with false,
    // both are marked and it is true. The check is polled because the frame may finish after the
    // outer load.
    for (const bool mainFrameOnly : {true, false}) {
        WebView view;
        view.addUserScript(UserScript{QStringLiteral("window.marked = true;"),
                                      UserScript::InjectionTime::DocumentCreation, mainFrameOnly});
        QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/outer"))));
        WebTest::waitUntil([&] { return evaluate(view, readFrame).toBool() == !mainFrameOnly; }, 60000);
        QCOMPARE(evaluate(view, readFrame).toBool(), !mainFrameOnly);
    }
}

void TestWebView::newWindowLinksLoadInTheSameView() {
    m_server.addPage(QStringLiteral("/links"),
                     "<html><body><a id='blank' target='_blank' href='/plain'>new window</a><br>"
                     "<button id='open' onclick=\"window.open('/plain?w')\">open</button></body></html>");
    // Both a target='_blank' link and window.open load /plain in this same view, which then has an
    // entry to go back to.
    for (const QString &id : {QStringLiteral("blank"), QStringLiteral("open")}) {
        WebView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/links"))));
        QSignalSpy finished(&view, &WebView::loadFinished);
        QVERIFY(WebTest::clickElement(&view, id));
        // Waits both for the path to change and for a load to finish after the click.
        QVERIFY(WebTest::waitUntil(
            [&] { return view.url().path() == QStringLiteral("/plain") && !finished.isEmpty(); }, 60000));
        QCOMPARE(view.url().path(), QStringLiteral("/plain"));
        QVERIFY(view.canGoBack());
    }
}

void TestWebView::onlyThePagesOwnTapsOpenNewWindows_data() {
    // A foreign frame: the same server under another name is another origin.
    const QString foreign = m_server.url(QStringLiteral("/foreign")).toString();
    // The frame tells the page once it has painted its button twice, and when a press reached the button.
    const QString frame = QStringLiteral(
        "<p id='alive'>page</p><iframe src='%1' style='position:absolute; left:0; top:100px; width:300px; "
        "height:200px; border:0'></iframe><script>window.addEventListener('message', function(e) {"
        " if (e.data === 'ready') window.frameReady = true;"
        " if (e.data === 'pressed') window.framePressed = true; });</script>");
    // The foreign frame's own page: its button posts 'pressed' on mousedown and opens the foreign
    // address on click.
    m_server.addPage(QStringLiteral("/ad-button"),
                     "<html><body style='margin:0'><button style='width:300px; height:200px' "
                     "onmousedown=\"parent.postMessage('pressed', '*')\" onclick=\"window.open('" +
                         foreign.toUtf8() +
                         "')\">ad</button><script>requestAnimationFrame(function() {"
                         " requestAnimationFrame(function() { parent.postMessage('ready', '*'); }); });"
                         "</script></body></html>");
    // Opens the foreign address as soon as it loads, with no tap.
    m_server.addPage(QStringLiteral("/ad-on-load"),
                     "<html><body><script>window.open('" + foreign.toUtf8() + "');</script></body></html>");
    const auto page = [&](const QString &path, const QString &body) {
        m_server.addPage(path, "<html><body>" + body.toUtf8() + "</body></html>");
    };
    page(QStringLiteral("/opens-on-load"),
         QStringLiteral("<p id='alive'>page</p><script>window.open('/foreign');</script>"));
    page(QStringLiteral("/opens-script-address"),
         QStringLiteral("<p id='alive'>page</p><button id='js' onclick=\"window.open('javascript:"
                        "void(document.body.innerHTML=0)')\">js</button>"));
    page(QStringLiteral("/tapped-frame"),
         frame.arg(m_server.url(QStringLiteral("/ad-button"), QStringLiteral("localhost")).toString()));
    page(QStringLiteral("/frame-on-load"),
         frame.arg(m_server.url(QStringLiteral("/ad-on-load"), QStringLiteral("localhost")).toString()));

    // Every row expects a refusal: a page script with no tap, a tapped button whose target is a
    // javascript: address, and a foreign frame either tapped or opening on load.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tap"); // an element's id, "frame", or nothing
    QTest::newRow("page script without a tap") << QStringLiteral("/opens-on-load") << QString();
    QTest::newRow("script address, tapped")
        << QStringLiteral("/opens-script-address") << QStringLiteral("js");
    QTest::newRow("foreign frame, tapped") << QStringLiteral("/tapped-frame") << QStringLiteral("frame");
    QTest::newRow("foreign frame on load") << QStringLiteral("/frame-on-load") << QString();
}

// After the refusal, the view must still show the same path with its content intact, and /foreign
// must never have been requested.
void TestWebView::onlyThePagesOwnTapsOpenNewWindows() {
    QFETCH(QString, path);
    QFETCH(QString, tap);
    WebView view;
    view.resize(375, 600);
    view.show();
    QSignalSpy refused(&view, &WebView::newWindowRefused);
    QVERIFY(loadAndWait(view, m_server.url(path)));
    if (tap == u"frame")
        QVERIFY(tapForeignFrame(view));
    else if (!tap.isEmpty())
        QVERIFY(WebTest::clickElement(&view, tap));
    // Waits up to 20 s for newWindowRefused.
    QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), 20000);
    QCOMPARE(view.url().path(), path);
    QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('alive') !== null")).toBool(), true);
    QCOMPARE(m_server.requestCount(QStringLiteral("/foreign")), 0);
}

// Every reported value lies within 0..1, and the last one is exactly 1.0; QTRY allows that final
// update to arrive after loadFinished.
void TestWebView::loadProgressRunsFromZeroToOne() {
    WebView view;
    QSignalSpy progress(&view, &WebView::loadProgress);
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/plain"))));
    QTRY_VERIFY(!progress.isEmpty() && progress.last().first().toDouble() == 1.0);
    for (const QList<QVariant> &value : std::as_const(progress)) {
        QVERIFY(value.first().toDouble() >= 0.0);
        QVERIFY(value.first().toDouble() <= 1.0);
    }
}

// After two loads, goBack returns to /plain; canGoBack turning false is polled separately, because
// history state may lag the URL change.
void TestWebView::historyGoesBack() {
    WebView view;
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/plain"))));
    QVERIFY(!view.canGoBack());
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/bridge"))));
    QVERIFY(view.canGoBack());
    view.goBack();
    WebTest::waitUntil([&] { return view.url().path() == QStringLiteral("/plain"); }, 60000);
    QCOMPARE(view.url().path(), QStringLiteral("/plain"));
    WebTest::waitUntil([&] { return !view.canGoBack(); }, 60000);
    QVERIFY(!view.canGoBack());
}

// The view's own 300 ms limit ends the load, not the server: loadTimedOut carries the address, and
// the view then shows a page holding an element load-timeout and is no longer loading.
void TestWebView::hangingLoadShowsTheFailurePage() {
    WebView view;
    QSignalSpy timedOut(&view, &WebView::loadTimedOut);
    view.load(m_server.url(QStringLiteral("/hang")), 300);
    QVERIFY(timedOut.wait(60000));
    QCOMPARE(timedOut.first().value(0).toUrl(), m_server.url(QStringLiteral("/hang")));
    WebTest::waitUntil(
        [&] {
            return evaluate(view, QStringLiteral("document.getElementById('load-timeout') !== null"))
                       .toBool() == true;
        },
        10000);
    QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('load-timeout') !== null")).toBool(),
             true);
    QVERIFY(!view.isLoading());
}

void TestWebView::htmlOfAnySizeLoads_data() {
    QTest::addColumn<int>("paragraphs");
    QTest::newRow("small") << 10;
    QTest::newRow("over 2 MB") << 40000; // about 2.4 MB of UTF-8, more than the engine's setHtml takes
}

// Builds paragraphs + 1 <p> elements, e.g. 40001 for the large row, then checks the last one's
// text and the total count.
void TestWebView::htmlOfAnySizeLoads() {
    QFETCH(int, paragraphs);
    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>第%1条：活动规则与说明</p>").arg(i);
    html += QStringLiteral("<p id='last'>最后一条</p></body></html>");
    {
        WebView view;
        view.resize(375, 400);
        QSignalSpy finished(&view, &WebView::loadFinished);
        // The server root is passed as the base address for the HTML.
        view.loadHtml(html, m_server.url(QStringLiteral("/")));
        QVERIFY(finished.wait(60000));
        QVERIFY(finished.last().value(0).toBool());
        QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('last').textContent")).toString(),
                 QStringLiteral("最后一条"));
        QCOMPARE(evaluate(view, QStringLiteral("document.getElementsByTagName('p').length")).toInt(),
                 paragraphs + 1);
    }
    // The view's document leaves memory with the view.
    QCOMPARE(kit::HtmlDocumentSource::publishedCount(), 0);
}

void TestWebView::largeDocumentsAnswerTheAppAlone_data() {
    QTest::addColumn<QString>("attempt"); // how a foreign page reaches for the document, %1 its address
    QTest::newRow("script sets the location")
        << QStringLiteral("<p id='alive'>page</p><script>location.href = '%1';</script>");
    QTest::newRow("frame") << QStringLiteral("<p id='alive'>page</p><iframe src='%1'></iframe>");
    QTest::newRow("link") << QStringLiteral("<p id='alive'>page</p><a id='go' href='%1'>go</a>");
}

// A document published for the app's own view shows there, and no page of the web can open or frame it,
// even knowing its address.
void TestWebView::largeDocumentsAnswerTheAppAlone() {
    QFETCH(QString, attempt);
    // The document asks this server for a picture: each time it is shown, the server hears of it.
    m_server.addPage(QStringLiteral("/seen.png"), QByteArray("png"), QByteArrayLiteral("image/png"));
    const QUrl document = kit::HtmlDocumentSource::publish(
        "<html><head><title>details</title></head><body><img src='" +
        m_server.url(QStringLiteral("/seen.png")).toEncoded() + "'></body></html>");
    const QUrl other = kit::HtmlDocumentSource::publish("<html></html>");
    // Names are not guessable: long and unrelated.
    QVERIFY(document.path().size() >= 32);
    QVERIFY(document.path() != other.path());
    // Releasing the second document leaves the first one published for the views below.
    kit::HtmlDocumentSource::release(other);

    WebView own;
    QVERIFY(loadAndWait(own, document));
    QCOMPARE(own.title(), QStringLiteral("details"));
    // The own view fetches the image, which sets the baseline count for the foreign attempts.
    QVERIFY(WebTest::waitUntil([&] { return m_server.requestCount(QStringLiteral("/seen.png")) > 0; }));
    const int seen = m_server.requestCount(QStringLiteral("/seen.png"));

    m_server.addPage(QStringLiteral("/reaches"),
                     "<html><body>" + attempt.arg(document.toString()).toUtf8() + "</body></html>");
    WebView foreign;
    foreign.resize(375, 600);
    foreign.show();
    QVERIFY(loadAndWait(foreign, m_server.url(QStringLiteral("/reaches"))));
    // Only the link row needs a click to make its attempt.
    if (attempt.contains(QStringLiteral("id='go'")))
        QVERIFY(WebTest::clickElement(&foreign, QStringLiteral("go")));
    WebTest::spin(1500); // long enough for the document to ask for its picture, had it loaded
    // An unchanged image count shows the document never loaded in the foreign view.
    QCOMPARE(m_server.requestCount(QStringLiteral("/seen.png")), seen);
    QCOMPARE(foreign.url().path(), QStringLiteral("/reaches"));
    QCOMPARE(evaluate(foreign, QStringLiteral("document.getElementById('alive') !== null")).toBool(), true);
    // Released at the end, so the document does not stay published after this row.
    kit::HtmlDocumentSource::release(document);
}

QTEST_MAIN(TestWebView)
#include "tst_WebView.moc"
