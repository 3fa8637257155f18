#include "support/LocalPageServer.h"
#include "support/WebTest.h"

#include "platform/web/HtmlDocumentSource.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using kit::ScriptMessage;
using kit::UserScript;
using kit::WebView;

namespace {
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

QVariant evaluate(WebView &view, const QString &script) {
    QVariant result;
    bool done = false;
    view.evaluateJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!WebTest::waitUntil([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}

bool loadAndWait(WebView &view, const QUrl &url, int timeoutMs = WebView::defaultTimeoutMs) {
    QSignalSpy finished(&view, &WebView::loadFinished);
    view.load(url, timeoutMs);
    return finished.wait(20000) && finished.last().value(0).toBool();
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
    void historyGoesBack();
    void hangingLoadShowsTheFailurePage();
    void htmlOfAnySizeLoads_data();
    void htmlOfAnySizeLoads();

private:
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
    m_server.addHangingPath(QStringLiteral("/hang"));
}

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
    WebTest::waitUntil([&] { return messages.size() == 4; }, 20000);
    QCOMPARE(messages.size(), 4);
    // The frame's message never comes: only the main frame reaches the app.
    WebTest::spin(500);
    QCOMPARE(messages.size(), 4);

    QList<ScriptMessage> fromMain;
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
    QCOMPARE(fromMain.at(0).frameUrl, url);
}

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
    for (const bool mainFrameOnly : {true, false}) {
        WebView view;
        view.addUserScript(UserScript{QStringLiteral("window.marked = true;"),
                                      UserScript::InjectionTime::DocumentCreation, mainFrameOnly});
        QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/outer"))));
        WebTest::waitUntil([&] { return evaluate(view, readFrame).toBool() == !mainFrameOnly; }, 5000);
        QCOMPARE(evaluate(view, readFrame).toBool(), !mainFrameOnly);
    }
}

void TestWebView::newWindowLinksLoadInTheSameView() {
    m_server.addPage(QStringLiteral("/links"),
                     "<html><body><a id='blank' target='_blank' href='/plain'>x</a>"
                     "<button id='open' onclick=\"window.open('/plain?w')\">o</button></body></html>");
    for (const QString &trigger : {QStringLiteral("document.getElementById('blank').click()"),
                                   QStringLiteral("document.getElementById('open').click()")}) {
        WebView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/links"))));
        QSignalSpy finished(&view, &WebView::loadFinished);
        view.evaluateJavaScript(trigger);
        QVERIFY(finished.wait(20000));
        QCOMPARE(view.url().path(), QStringLiteral("/plain"));
        QVERIFY(view.canGoBack());
    }
}

void TestWebView::historyGoesBack() {
    WebView view;
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/plain"))));
    QVERIFY(!view.canGoBack());
    QVERIFY(loadAndWait(view, m_server.url(QStringLiteral("/bridge"))));
    QVERIFY(view.canGoBack());
    view.goBack();
    WebTest::waitUntil([&] { return view.url().path() == QStringLiteral("/plain"); }, 10000);
    QCOMPARE(view.url().path(), QStringLiteral("/plain"));
    WebTest::waitUntil([&] { return !view.canGoBack(); }, 10000);
    QVERIFY(!view.canGoBack());
}

void TestWebView::hangingLoadShowsTheFailurePage() {
    WebView view;
    QSignalSpy timedOut(&view, &WebView::loadTimedOut);
    view.load(m_server.url(QStringLiteral("/hang")), 300);
    QVERIFY(timedOut.wait(10000));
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

QTEST_MAIN(TestWebView)
#include "tst_WebView.moc"
