#include "platform/core/SecureStore.h"
#include "support/TestEnvironment.h"

#include <QtTest>

using kit::KeychainSecureStore;

// With no secret service the store must never fall back to a file: items live in memory for the process,
// writes report that nothing was saved, and the log says why exactly once.
class TestSecureStoreNoService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        TestEnvironment::init();
        // Point the session bus at nothing before the secret-service client first connects.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavrix-test-bus");
    }

    void keepsItemsInMemoryAndSaysSoOnce() {
        KeychainSecureStore store(QStringLiteral("TavrixTest-NoService"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("secret store cannot be used")));
        QCOMPARE(store.read(QStringLiteral("UserAccount.data")), std::nullopt);
        QVERIFY(!store.backendAvailable());

        QTest::failOnWarning(QRegularExpression(QStringLiteral("secret store")));
        QVERIFY(!store.write(QStringLiteral("UserAccount.data"), "kept"));
        QCOMPARE(store.read(QStringLiteral("UserAccount.data")), std::optional<QByteArray>("kept"));
        QVERIFY(store.remove(QStringLiteral("UserAccount.data")));
        QCOMPARE(store.read(QStringLiteral("UserAccount.data")), std::nullopt);
    }
};

QTEST_MAIN(TestSecureStoreNoService)
#include "tst_SecureStoreNoService.moc"
