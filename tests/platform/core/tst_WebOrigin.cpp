/*
 * Data-driven tests of kit::WebOrigin, which is built from a URL with of() and compared with == or
 * written out with serialized(). The first table pairs a site with a page and states whether they
 * share an origin, covering host case, explicit and default ports, a changed scheme, hosts that
 * only look alike, and schemes with no network host. The second table gives the text form for a
 * URL, including default ports dropped, IPv6 brackets, an international host and "null" for a URL
 * with no host.
 */
#include "platform/core/WebOrigin.h"

#include <QtTest>

using kit::WebOrigin;

class TestWebOrigin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameOrigin_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("same");
        const QString player = QStringLiteral("http://operator.example.com:18081");
        QTest::newRow("same page") << player << "http://operator.example.com:18081/page#/home" << true;
        QTest::newRow("host in capitals") << player << "http://OPERATOR.example.com:18081/" << true;
        QTest::newRow("other port") << player << "http://operator.example.com:18082/page#/home" << false;
        // The site names port 18081; a page with no port uses http's default 80, so the two
        // differ.
        QTest::newRow("no port is the default")
            << player << "http://operator.example.com/page#/home" << false;
        // Same host, both on default ports, but the scheme differs, so the origins differ.
        QTest::newRow("http page, https site") << "https://operator.example.com"
                                               << "http://operator.example.com/page#/home" << false;
        // Writing out 443 on https equals leaving it out, so ports are compared after defaults are
        // filled in; the next row checks the same for 80 on http.
        QTest::newRow("https default port written out") << "https://operator.example.com"
                                                        << "https://operator.example.com:443/x" << true;
        QTest::newRow("http default port written out") << "http://operator.example.com"
                                                       << "http://operator.example.com:80/x" << true;
        QTest::newRow("lookalike suffix") << player << "http://operator.example.com.evil.org:18081/" << false;
        // The text before "@" is user info, so the real host here is evil.org.
        QTest::newRow("user info") << player << "http://operator.example.com@evil.org:18081/" << false;
        // A trailing dot makes the host a different string, and it is expected to count as a
        // different origin.
        QTest::newRow("trailing dot") << player << "http://operator.example.com.:18081/" << false;
        // Neither file nor data URLs have a network host, so neither matches the site.
        QTest::newRow("file") << player << "file:///operator.example.com" << false;
        QTest::newRow("data") << player << "data:text/html,x" << false;
    }
    void sameOrigin() {
        QFETCH(QString, site);
        QFETCH(QString, page);
        QFETCH(bool, same);
        const WebOrigin origin = WebOrigin::of(QUrl(site));
        // The site itself must give a valid origin, so a false comparison below comes from the
        // page, not from a broken site.
        QVERIFY(origin.isValid());
        QCOMPARE(WebOrigin::of(QUrl(page)) == origin, same);
    }

    // The form a page's location.origin gives, which the login hand-off compares against.
    void serialisedAsPagesReadIt_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("origin");
        QTest::newRow("port") << "http://Operator.Example.com:18081/a?b#/c"
                              << "http://operator.example.com:18081";
        QTest::newRow("default http") << "http://h.example:80/"
                                      << "http://h.example";
        QTest::newRow("default https") << "https://h.example/"
                                       << "https://h.example";
        // 80 is not https's default, so it stays in the text.
        QTest::newRow("https on 80") << "https://h.example:80/"
                                     << "https://h.example:80";
        QTest::newRow("ipv6") << "http://[::1]:8080/"
                              << "http://[::1]:8080";
        // The non-ASCII host is expected in its ASCII-compatible xn-- form, lower case.
        QTest::newRow("international") << "https://例子.example/"
                                       << "https://xn--fsqu00a.example";
        // A URL with no host is written as the literal "null".
        QTest::newRow("no host") << "about:blank"
                                 << "null";
    }
    void serialisedAsPagesReadIt() {
        QFETCH(QString, url);
        QFETCH(QString, origin);
        QCOMPARE(WebOrigin::of(QUrl(url)).serialized(), origin);
    }
};

QTEST_MAIN(TestWebOrigin)
#include "tst_WebOrigin.moc"
