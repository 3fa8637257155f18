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

    // A generous wait: on a loaded machine the real service may be slow, and these cases want its answer.
    std::unique_ptr<KeychainSecureStore> freshKeychain() {
        return std::make_unique<KeychainSecureStore>(m_service, std::chrono::minutes(1));
    }

    // A keyring that answers nothing until a person unlocks it: jobs wait in `held` until released in order.
    struct LockedKeyring {
        QList<std::function<void()>> held;
        void lock(KeychainSecureStore &store) {
            store.setJobStarterForTesting([this](std::function<void()> start) { held.append(start); });
        }
        void unlock(KeychainSecureStore &store) {
            store.setJobStarterForTesting({});
            for (const auto &start : std::as_const(held))
                start();
            held.clear();
        }
    };
    static constexpr std::chrono::milliseconds shortWait{200};

    // The item is in the keyring from an earlier run, and the keyring is locked when this run first reads it.
    void firstReadTimesOut(KeychainSecureStore &store, LockedKeyring &keyring, const QByteArray &stored) {
        QVERIFY(freshKeychain()->write(m_account, stored));
        keyring.lock(store);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has not answered")));
        QCOMPARE(store.read(m_account), std::nullopt);
        QVERIFY(store.waitingForService());
        QVERIFY(store.backendAvailable());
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

    // A logout after a time-out must still delete the item, or the old login returns at the next start.
    void removalAfterATimeOutReachesTheService() {
        KeychainSecureStore store(m_service, shortWait);
        LockedKeyring keyring;
        firstReadTimesOut(store, keyring, "earlier login");
        if (QTest::currentTestFailed())
            return;

        QVERIFY(!store.remove(m_account)); // not confirmed yet, but on its way
        QCOMPARE(keyring.held.size(), 2);
        QCOMPARE(store.read(m_account), std::nullopt);

        keyring.unlock(store);
        QTRY_VERIFY_WITH_TIMEOUT(!store.waitingForService(), 60000);
        QCOMPARE(store.read(m_account), std::nullopt); // the late read did not bring the login back
        QCOMPARE(freshKeychain()->read(m_account), std::nullopt);
    }

    // Start-up asks ahead and goes on: whoever waits is called from the app's own loop once the answer is in,
    // and read() then answers from memory without asking again.
    void readAheadAnswersOnTheAppsLoop() {
        QVERIFY(freshKeychain()->write(m_account, "stored login"));
        auto store = freshKeychain();
        LockedKeyring keyring;
        keyring.lock(*store);
        int ready = 0;
        store->whenReadable(m_account, [&ready] { ++ready; });
        store->whenReadable(m_account, [&ready] { ++ready; }); // a second waiter joins the same question
        QCOMPARE(ready, 0);                                    // returned without waiting
        QCOMPARE(keyring.held.size(), 1);

        keyring.unlock(*store);
        QTRY_COMPARE_WITH_TIMEOUT(ready, 2, 60000);
        keyring.lock(*store);
        QCOMPARE(store->read(m_account), std::optional<QByteArray>("stored login"));
        store->whenReadable(m_account, [&ready] { ++ready; });
        QCOMPARE(ready, 3); // known: at once
        QVERIFY(keyring.held.isEmpty());
        keyring.unlock(*store);
        QVERIFY(store->remove(m_account));
    }

    // A locked keyring holds the waiters as long as read() would wait, no longer; its answer lands later.
    void readAheadGivesUpAfterTheWait() {
        QVERIFY(freshKeychain()->write(m_account, "stored login"));
        KeychainSecureStore store(m_service, shortWait);
        LockedKeyring keyring;
        keyring.lock(store);
        bool ready = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has not answered")));
        store.whenReadable(m_account, [&ready] { ready = true; });
        QVERIFY(!ready);
        QTRY_VERIFY(ready);
        QVERIFY(store.waitingForService());
        QCOMPARE(store.read(m_account), std::nullopt); // goes on from memory, no second wait
        QCOMPARE(keyring.held.size(), 1);

        keyring.unlock(store);
        QTRY_COMPARE_WITH_TIMEOUT(store.read(m_account), std::optional<QByteArray>("stored login"), 60000);
        QVERIFY(store.remove(m_account));
    }

    // A store may go while the service still owes it an answer: the answer then lands nowhere.
    void anAnswerForAStoreThatIsGoneIsDropped() {
        QVERIFY(freshKeychain()->write(m_account, "stored login"));
        QList<std::function<void()>> held;
        {
            auto store = freshKeychain();
            store->setJobStarterForTesting([&held](std::function<void()> start) { held.append(start); });
            bool ready = false;
            store->whenReadable(m_account, [&ready] { ready = true; });
            QCOMPARE(held.size(), 1);
            QVERIFY(!ready);
        }
        for (const auto &start : std::as_const(held))
            start();
        // Jobs are answered in order, so the held read has been answered once this one is.
        auto later = freshKeychain();
        QCOMPARE(later->read(m_account), std::optional<QByteArray>("stored login"));
        QCoreApplication::processEvents();
        QVERIFY(later->remove(m_account));
    }

    // An unlock prompt answered after the wait still counts: the read's answer and a write land late.
    void lateAnswersLand() {
        KeychainSecureStore store(m_service, shortWait);
        LockedKeyring keyring;
        firstReadTimesOut(store, keyring, "stored login");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(store.read(m_account), std::nullopt);
        QCOMPARE(keyring.held.size(), 1); // one question to the service, however often the app asks
        QVERIFY(!store.write(QStringLiteral("pwdKey"), "remembered"));
        QCOMPARE(store.read(QStringLiteral("pwdKey")), std::optional<QByteArray>("remembered"));

        keyring.unlock(store);
        QTRY_COMPARE_WITH_TIMEOUT(store.read(m_account), std::optional<QByteArray>("stored login"), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!store.waitingForService(), 60000);
        QCOMPARE(freshKeychain()->read(QStringLiteral("pwdKey")), std::optional<QByteArray>("remembered"));
        QVERIFY(store.remove(QStringLiteral("pwdKey")));
        QVERIFY(store.remove(m_account));
    }
};

QTEST_MAIN(TestSecureStore)
#include "tst_SecureStore.moc"
