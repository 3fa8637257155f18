#include "platform/core/SecureStore.h"
#include "support/TestEnvironment.h"

#include <QUuid>
#include <QtTest>

using kit::KeychainSecureStore;
using kit::MemorySecureStore;
using kit::SecureStore;

// The keychain cases run against the session's real secret service (scripts/test.sh unlocks a throw-away
// gnome-keyring); each run uses a service name of its own so runs never see each other's items.
class TestSecureStore : public QObject {
    Q_OBJECT
private:
    QString m_service = QStringLiteral("TavrixTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString m_account = QStringLiteral("UserAccount.data");

    std::unique_ptr<KeychainSecureStore> freshKeychain() {
        return std::make_unique<KeychainSecureStore>(m_service);
    }

private Q_SLOTS:
    void initTestCase() { TestEnvironment::init(); }

    void sharedDefaultsToMemoryAndCanBeReplaced() {
        SecureStore::setShared(nullptr);
        SecureStore &first = SecureStore::shared();
        QVERIFY(dynamic_cast<MemorySecureStore *>(&first));
        first.write(m_account, "x");
        QCOMPARE(SecureStore::shared().read(m_account), std::optional<QByteArray>("x"));

        SecureStore::setShared(std::make_unique<MemorySecureStore>());
        QCOMPARE(SecureStore::shared().read(m_account), std::nullopt);
    }

    void memoryStoreKeepsTheLastWrite() {
        MemorySecureStore store;
        QCOMPARE(store.read(m_account), std::nullopt);
        QVERIFY(store.remove(m_account)); // removing nothing is fine
        QVERIFY(store.write(m_account, "first"));
        QVERIFY(store.write(m_account, "second"));
        QCOMPARE(store.read(m_account), std::optional<QByteArray>("second"));
        QVERIFY(store.remove(m_account));
        QCOMPARE(store.read(m_account), std::nullopt);
    }

    void keychainPersistsAcrossInstances() {
        const QByteArray value("{\"token\":\"t\\u0000\"}\0binary\xff", 27);
        {
            auto store = freshKeychain();
            QCOMPARE(store->read(m_account), std::nullopt);
            QVERIFY2(store->backendAvailable(), "no secret service: run the tests through scripts/test.sh");
            QVERIFY(store->write(m_account, value));
            QCOMPARE(store->read(m_account), std::optional<QByteArray>(value));
        }
        // A new instance has an empty memory copy, so this read comes from the secret service itself.
        auto reopened = freshKeychain();
        QCOMPARE(reopened->read(m_account), std::optional<QByteArray>(value));
    }

    void keychainOverwriteAndRemove() {
        auto store = freshKeychain();
        QVERIFY(store->write(m_account, "one"));
        QVERIFY(store->write(m_account, "two"));
        QCOMPARE(freshKeychain()->read(m_account), std::optional<QByteArray>("two"));

        QVERIFY(store->remove(m_account));
        QCOMPARE(store->read(m_account), std::nullopt);
        QCOMPARE(freshKeychain()->read(m_account), std::nullopt);
        QVERIFY(store->remove(m_account)); // a missing item is not an error
    }

    void keychainKeepsAccountsApart() {
        auto store = freshKeychain();
        QVERIFY(store->write(QStringLiteral("pwdKey"), "secret"));
        QVERIFY(store->write(m_account, "account"));
        QVERIFY(store->remove(m_account));
        QCOMPARE(freshKeychain()->read(QStringLiteral("pwdKey")), std::optional<QByteArray>("secret"));
        QVERIFY(store->remove(QStringLiteral("pwdKey")));
    }
};

QTEST_MAIN(TestSecureStore)
#include "tst_SecureStore.moc"
