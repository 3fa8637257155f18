#include "support/WebTest.h"

#include "app/view/HtmlWebView.h"
#include "platform/web/WebProfile.h"

#include <QSignalSpy>
#include <QTest>

class TestHtmlWebView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { kit::WebProfile::setOffTheRecord(true); }
    void documentWrapsTheBodyUnchanged();
    void didFinishRunsAfterEachLoadWithTheViewportScript();
};

void TestHtmlWebView::documentWrapsTheBodyUnchanged() {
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
    QCOMPARE(htmlDocument(QString()), QStringLiteral("<html>") + head + open + close);
    const QString body = QStringLiteral("<table><tr><td>优惠 & <b>\"x\"</b></td></tr></table>");
    QCOMPARE(htmlDocument(body), QStringLiteral("<html>") + head + open + body + close);
}

void TestHtmlWebView::didFinishRunsAfterEachLoadWithTheViewportScript() {
    HtmlWebView view;
    view.resize(375, 400);
    int calls = 0;
    HtmlWebView *reported = nullptr;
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
    view.evaluateJavaScript(QStringLiteral("document.querySelectorAll('meta[name=viewport]').length"),
                            [&](const QVariant &value) { viewports = value; });
    WebTest::waitUntil([&] { return viewports.isValid(); });
    QVERIFY(viewports.isValid());
    QCOMPARE(viewports.toInt(), 2);

    view.loadHtml(htmlDocument(QStringLiteral("<p>second</p>")));
    QVERIFY(finished.wait(60000));
    QCOMPARE(calls, 2);
}

QTEST_MAIN(TestHtmlWebView)
#include "tst_HtmlWebView.moc"
