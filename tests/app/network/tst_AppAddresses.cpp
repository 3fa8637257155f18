/*
 * Checks that the API and chat page addresses are built from the shared configuration's base URL,
 * chat page id and routing id.
 */
#include "app/model/AppConfig.h"
#include "app/network/AppAddresses.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class TestAppAddresses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::init(); }

    void addresses() {
        AppConfig::shared() = AppConfig::defaults();
        // The base URL ends in a slash, and the expected addresses show it is not doubled before
        // the appended paths.
        AppConfig::shared().setBaseUrl(QStringLiteral("http://127.0.0.1:8080/"));
        AppConfig::shared().chatPageId = QStringLiteral("abc123");
        AppConfig::shared().chatRoutingId = QStringLiteral("0123456789abcdef0123456789abcdef");
        QCOMPARE(apiBaseURL(), QStringLiteral("http://127.0.0.1:8080/api/player_center/"));
        QCOMPARE(chatPageURL(), QStringLiteral("http://127.0.0.1:8080/chat/text/chat_abc123.html"
                                               "?skill=0123456789abcdef0123456789abcdef&l=zh"));
        // The configuration is a process-wide shared object, so it goes back to the defaults for
        // any test that runs later.
        AppConfig::shared() = AppConfig::defaults();
    }
};

QTEST_MAIN(TestAppAddresses)
#include "tst_AppAddresses.moc"
