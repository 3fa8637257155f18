/*
 * Tests HtmlWebView and htmlDocument against a LocalPageServer and a RecordingExternalBrowser
 * installed for the whole run. htmlDocument wraps a body in a fixed head and div. The view calls
 * its didFinish callback after each load and adds a viewport script. It refuses navigation started
 * by the document itself, and it hands tapped web links to the external browser instead of loading
 * them. The /away page is the target of every attempt to leave, and its request count on the
 * server shows whether any navigation reached it.
 */
#include "support/LocalPageServer.h"
#include "support/WebTest.h"

#include "app/view/HtmlWebView.h"
#include "platform/web/ExternalBrowser.h"
#include "platform/web/WebProfile.h"

#include <QSignalSpy>
#include <QTest>

class TestHtmlWebView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Uninstalls the recording browser so the global install does not keep pointing at this
    // object's member.
    void cleanupTestCase() { kit::ExternalBrowser::install(nullptr); }
    void documentWrapsTheBodyUnchanged();
    void didFinishRunsAfterEachLoadWithTheViewportScript();
    void documentStaysWhateverItsHtmlTries_data();
    void documentStaysWhateverItsHtmlTries();
    void tappedWebLinkOpensOutside_data();
    void tappedWebLinkOpensOutside();

private:
    // Loads the body into a shown view and waits for it.
    bool show(HtmlWebView &view, const QString &body);

    LocalPageServer m_server;
    kit::RecordingExternalBrowser m_browser;
};

void TestHtmlWebView::initTestCase() {
    kit::WebProfile::setOffTheRecord(true);
    kit::ExternalBrowser::install(&m_browser);
    QVERIFY(m_server.start());
    // Every attempt to leave points here, and its request count must stay 0.
    m_server.addPage(QStringLiteral("/away"), "<html><body><p id='away'>elsewhere</p></body></html>");
}

// Resizes and shows the view, then loads the wrapped body. The spy is made before loadHtml so a
// quick finish is caught. It returns true only if loadFinished arrives within 60 s and reports
// success.
bool TestHtmlWebView::show(HtmlWebView &view, const QString &body) {
    view.resize(375, 400);
    view.show();
    QSignalSpy finished(&view, &kit::WebView::loadFinished);
    view.loadHtml(htmlDocument(body));
    return finished.wait(60000) && finished.first().value(0).toBool();
}

void TestHtmlWebView::documentWrapsTheBodyUnchanged() {
    // The expected head is spelled out in full, so any change to the styling or the meta tags in
    // htmlDocument must also change this string.
    const QString head = QStringLiteral(
        "<head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width,initial-scale=1.0,user-scalable=no\"><style>table {font-size: 14px "
        "!important;width: 100% !important;text-align: center;border: 1px solid #dee2e6;border-collapse: "
        "collapse;border-spacing: 0;}table td {border: 1px solid #dee2e6;padding: 0 !important;width: auto "
        "!important; word-wrap: break-word;word-break: break-all;overflow: hidden;text-align: center "
        "!important;vertical-align:middle !important;}table td span {font-size: 14px !important;text-align: "
        "center !important;vertical-align:middle !important;}p {font-size: 14px !important;}</style></head>");
    const QString open = QStringLiteral(
        "<body><div style=\"overflow: auto;font-size: 14px !important;width: 100% !important;\">");
    const QString close = QStringLiteral("</div></body></html>");
    // An empty body gives just head, open and close, with nothing between.
    QCOMPARE(htmlDocument(QString()), QStringLiteral("<html>") + head + open + close);
    const QString body = QStringLiteral("<table><tr><td>优惠 & <b>\"x\"</b></td></tr></table>");
    // The ampersand, the quotes, the markup and the non-ASCII text all go in unescaped.
    QCOMPARE(htmlDocument(body), QStringLiteral("<html>") + head + open + body + close);
}

void TestHtmlWebView::didFinishRunsAfterEachLoadWithTheViewportScript() {
    HtmlWebView view;
    view.resize(375, 400);
    int calls = 0;
    HtmlWebView *reported = nullptr;
    // The callback receives the view itself; reported checks that it is this view.
    view.setDidFinish([&](HtmlWebView *webView) {
        ++calls;
        reported = webView;
    });
    QSignalSpy finished(&view, &kit::WebView::loadFinished);
    view.loadHtml(htmlDocument(QStringLiteral("<p id='p'>活动详情</p>")));
    QVERIFY(finished.wait(60000));
    QCOMPARE(calls, 1);
    QCOMPARE(reported, &view);

    QVariant viewports;
    // Expects two viewport metas: the one in htmlDocument's head and a second one that the view
    // adds when a load finishes.
    view.evaluateJavaScript(QStringLiteral("document.querySelectorAll('meta[name=viewport]').length"),
                            [&](const QVariant &value) { viewports = value; });
    // evaluateJavaScript answers through its callback later, so the wait ends only when viewports
    // has been set.
    WebTest::waitUntil([&] { return viewports.isValid(); });
    QVERIFY(viewports.isValid());
    QCOMPARE(viewports.toInt(), 2);

    // A second load must run didFinish again, so calls goes from 1 to 2.
    view.loadHtml(htmlDocument(QStringLiteral("<p>second</p>")));
    QVERIFY(finished.wait(60000));
    QCOMPARE(calls, 2);
}

// Three ways for the document to head for /away on its own, with no tap: a timed script, a meta
// refresh and a form submitted by a script.
void TestHtmlWebView::documentStaysWhateverItsHtmlTries_data() {
    const QString away = m_server.url(QStringLiteral("/away")).toString();
    QTest::addColumn<QString>("body");
    QTest::newRow("script sets the location")
        << QStringLiteral("<p id='p'>活动</p><script>setTimeout(function () { location.href = '%1'; }, 0);"
                          "</script>")
               .arg(away);
    QTest::newRow("refresh in the document")
        << QStringLiteral("<meta http-equiv='refresh' content='0;url=%1'><p id='p'>活动</p>").arg(away);
    QTest::newRow("form sent by a script")
        << QStringLiteral("<form id='f' action='%1'></form><p id='p'>活动</p>"
                          "<script>document.getElementById('f').submit();</script>")
               .arg(away);
}

// The details never leave by themselves: the view keeps the server's document, and the other site is not
// even asked.
void TestHtmlWebView::documentStaysWhateverItsHtmlTries() {
    QFETCH(QString, body);
    HtmlWebView view;
    QSignalSpy refused(&view, &kit::WebView::navigationRefused);
    QVERIFY(show(view, body));
    // The first refused address must be /away. The p element shows that the original document is
    // still there. A request count of 0 shows the refusal comes before any request. An empty
    // browser record shows that refusals are not sent outside.
    QVERIFY(WebTest::waitUntil([&] { return !refused.isEmpty(); }));
    QCOMPARE(refused.first().value(0).toUrl().path(), QStringLiteral("/away"));
    QCOMPARE(WebTest::evaluate(&view, QStringLiteral("document.getElementById('p') !== null")).toBool(),
             true);
    QCOMPARE(m_server.requestCount(QStringLiteral("/away")), 0);
    QVERIFY(m_browser.opened().isEmpty());
}

// Every row expects the link to open outside; the opensOutside column lets a row expect the
// opposite.
void TestHtmlWebView::tappedWebLinkOpensOutside_data() {
    const QString away = m_server.url(QStringLiteral("/away")).toString();
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("opensOutside");
    QTest::newRow("link") << QStringLiteral("<a id='link' href='%1'>详情</a>").arg(away) << true;
    QTest::newRow("link to a new window")
        << QStringLiteral("<a id='link' target='_blank' href='%1'>详情</a>").arg(away) << true;
    // The script runs in the tap's own gesture: the engine reports its address as the tapped link's.
    QTest::newRow("script link")
        << QStringLiteral("<a id='link' href=\"javascript:location.href='%1'\">详情</a>").arg(away) << true;
}

void TestHtmlWebView::tappedWebLinkOpensOutside() {
    QFETCH(QString, body);
    QFETCH(bool, opensOutside);
    // m_browser is shared across the rows, so its record is cleared first.
    m_browser.clear();
    HtmlWebView view;
    QSignalSpy refused(&view, &kit::WebView::navigationRefused);
    QSignalSpy refusedWindow(&view, &kit::WebView::newWindowRefused);
    // The p element is appended so the same check on the original document works for every row.
    QVERIFY(show(view, body + QStringLiteral("<p id='p'>活动</p>")));
    const QUrl document = view.url();
    QVERIFY(WebTest::clickElement(&view, QStringLiteral("link")));
    // First waits for any of the three outcomes. When the link should open outside, it then waits
    // for the browser record itself, because a refusal signal may arrive first.
    QVERIFY(WebTest::waitUntil(
        [&] { return !m_browser.opened().isEmpty() || !refused.isEmpty() || !refusedWindow.isEmpty(); }));
    if (opensOutside)
        QVERIFY(WebTest::waitUntil([&] { return !m_browser.opened().isEmpty(); }));
    QCOMPARE(m_browser.opened().isEmpty(), !opensOutside);
    if (opensOutside)
        QCOMPARE(m_browser.opened().first(), m_server.url(QStringLiteral("/away")));
    // The view's address is unchanged, the document is still shown and /away was never requested:
    // the link went only to the external browser.
    QCOMPARE(view.url(), document);
    QCOMPARE(WebTest::evaluate(&view, QStringLiteral("document.getElementById('p') !== null")).toBool(),
             true);
    QCOMPARE(m_server.requestCount(QStringLiteral("/away")), 0);
}

QTEST_MAIN(TestHtmlWebView)
#include "tst_HtmlWebView.moc"
