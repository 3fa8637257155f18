/*
 * Tests UserAccount, the stored login with four fields, against the shared secret store. It covers
 * save, load and remove; strict JSON decoding; the two-hour login age; the clock seam; and the
 * one-time move of a keyed-archive UserAccount.data file from the app's documents folder into the
 * store. init removes the account before every slot, and initTestCase points the documents folder
 * at a temporary one. Slots that install their own store (a refusing, counting or held-job store)
 * use a scope guard to put a fresh keychain store back, so a failed check still restores it.
 */
#include "app/model/DocumentsDirectory.h"
#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "platform/core/SecureStore.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <plist/plist.h>

namespace {
// How the payload sits in the archive's root object: as raw data, inside an NS.data wrapper whose
// class is NSMutableData, or as a string.
enum class ArchiveRoot { Data, DataObject, Text };

// A keyed archive as the earlier app wrote it: "$top" {root: UID} pointing into "$objects".
QByteArray keyedArchive(const QByteArray &payload, ArchiveRoot kind = ArchiveRoot::Data) {
    // $objects[0] is the "$null" placeholder, so the root object is index 1, which "$top".root
    // points to by UID. The wrapper's $class UID 2 is the class dictionary appended right after
    // it.
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    if (kind == ArchiveRoot::DataObject) {
        plist_t wrapper = plist_new_dict();
        plist_dict_set_item(wrapper, "NS.data",
                            plist_new_data(payload.constData(), uint64_t(payload.size())));
        plist_dict_set_item(wrapper, "$class", plist_new_uid(2));
        plist_array_append_item(objects, wrapper);
        plist_t classInfo = plist_new_dict();
        plist_dict_set_item(classInfo, "$classname", plist_new_string("NSMutableData"));
        plist_array_append_item(objects, classInfo);
    } else if (kind == ArchiveRoot::Text) {
        // plist_new_string takes a C string, so the payload ends at its first zero byte; aliceJson
        // has none.
        plist_array_append_item(objects, plist_new_string(payload.constData()));
    } else {
        plist_array_append_item(objects, plist_new_data(payload.constData(), uint64_t(payload.size())));
    }
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(1));
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_dict_set_item(root, "$version", plist_new_uint(100000));
    plist_dict_set_item(root, "$objects", objects);
    plist_dict_set_item(root, "$top", top);
    char *bytes = nullptr;
    uint32_t length = 0;
    // The buffer from libplist is copied into the QByteArray before it is freed. plist_free on the
    // root also frees every item attached to it above, since the dictionaries and the array own
    // them.
    plist_to_bin(root, &bytes, &length);
    QByteArray out(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    return out;
}

// A secret store that is there but refuses every write, as a locked keyring does.
class RefusingSecureStore : public kit::MemorySecureStore {
public:
    // Reads fall through to the memory store, which stays empty because nothing can be written to
    // it.
    bool write(const QString &, const QByteArray &) override { return false; }
};

// Counts the reads of the stored login.
class CountingSecureStore : public kit::MemorySecureStore {
public:
    std::optional<QByteArray> read(const QString &account) override {
        // Counts before delegating, so a read that finds nothing counts too.
        ++reads;
        return kit::MemorySecureStore::read(account);
    }
    int reads = 0;
};

// The four fields in the order encode() writes them, with timeStamp as an integer.
const QByteArray aliceJson =
    "{\"playerName\":\"alice\",\"playerId\":\"42\",\"token\":\"tok-1\",\"timeStamp\":1700000000}";
} // namespace

// Runs against the session's real secret service (scripts/test.sh), under a service name of its own.
class TestUserAccount : public QObject {
    Q_OBJECT
private:
    // A new service name for each run keeps this run's items apart from those of any other run and
    // of the app.
    QString m_service = QStringLiteral("TavrixTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTemporaryDir m_documents;

    void useFreshKeychain() {
        // A new store object holds nothing in memory, so the next load has to ask the secret
        // service.
        kit::SecureStore::setShared(
            std::make_unique<kit::KeychainSecureStore>(m_service, std::chrono::minutes(1)));
    }
    QString earlierFile() const { return m_documents.filePath(QStringLiteral("UserAccount.data")); }
    // Overwrites the file the account loader looks for; the QFile is closed on leaving scope,
    // before the caller loads.
    void writeEarlierFile(const QByteArray &bytes) {
        QFile file(earlierFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The default save time gives the login-age rows a known base to add their offsets to.
    static UserAccount alice(qint64 timeStamp = 1700000000) {
        return UserAccount{QStringLiteral("alice"), QStringLiteral("42"), QStringLiteral("tok-1"), timeStamp};
    }

private Q_SLOTS:
    void initTestCase() {
        TestEnvironment::init();
        QVERIFY(m_documents.isValid());
        setDocumentsDirectoryForTesting(m_documents.path());
        useFreshKeychain();
    }
    // remove also deletes the archive file (see unreadableItemHidesTheEarlierFile), so each slot
    // starts with no item and no file.
    void init() { UserAccount::remove(); }
    void cleanupTestCase() {
        UserAccount::remove();
        // The empty function puts back the real clock.
        UserAccount::setClockForTesting({});
    }

    void saveLoadRemoveThroughTheSecretStore() {
        QCOMPARE(UserAccount::load().has_value(), false);
        alice().save();
        useFreshKeychain(); // nothing in memory: the read must come from the secret service
        const auto loaded = UserAccount::load();
        QVERIFY(loaded);
        QCOMPARE(loaded->playerName, QStringLiteral("alice"));
        QCOMPARE(loaded->playerId, QStringLiteral("42"));
        QCOMPARE(loaded->token, QStringLiteral("tok-1"));
        QCOMPARE(loaded->timeStamp, 1700000000);

        UserAccount::remove();
        QVERIFY(!UserAccount::load());
        useFreshKeychain();
        QVERIFY(!UserAccount::load());
        UserAccount::remove(); // nothing left to remove: no effect, no report
    }

    // The second account differs in every checked field, so a field left over from the first save
    // would show up.
    void secondSaveReplacesTheWholeRecord() {
        alice().save();
        UserAccount{QStringLiteral("bob"), QStringLiteral("7"), QStringLiteral("tok-2"), 1800000000}.save();
        useFreshKeychain();
        const auto loaded = UserAccount::load();
        QVERIFY(loaded);
        QCOMPARE(loaded->playerName, QStringLiteral("bob"));
        QCOMPARE(loaded->token, QStringLiteral("tok-2"));
        QCOMPARE(loaded->timeStamp, 1800000000);
    }

    void encodesCompactJsonInFieldOrder() {
        UserAccount account = alice();
        // A Chinese character and a quote: the quote is escaped, the character is written as it
        // is, and decode gives the same name back.
        account.playerName = QStringLiteral("名\"x");
        QCOMPARE(account.encode(), QByteArray("{\"playerName\":\"名\\\"x\",\"playerId\":\"42\",\"token\":"
                                              "\"tok-1\",\"timeStamp\":1700000000}"));
        QCOMPARE(UserAccount::decode(account.encode())->playerName, account.playerName);
    }

    void decodesStrictly_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("readable");
        // Decoding is strict: all four keys must be present with the right types, strings for
        // three and an integer timeStamp. Unknown keys are ignored.
        QTest::newRow("all four") << aliceJson << true;
        QTest::newRow("other keys ignored")
            << QByteArray(
                   "{\"extra\":1,\"playerName\":\"a\",\"playerId\":\"1\",\"token\":\"t\",\"timeStamp\":5}")
            << true;
        QTest::newRow("no timeStamp")
            << QByteArray("{\"playerName\":\"a\",\"playerId\":\"1\",\"token\":\"t\"}") << false;
        QTest::newRow("playerId number")
            << QByteArray("{\"playerName\":\"a\",\"playerId\":1,\"token\":\"t\",\"timeStamp\":5}") << false;
        QTest::newRow("token null")
            << QByteArray("{\"playerName\":\"a\",\"playerId\":\"1\",\"token\":null,\"timeStamp\":5}")
            << false;
        QTest::newRow("timeStamp text")
            << QByteArray("{\"playerName\":\"a\",\"playerId\":\"1\",\"token\":\"t\",\"timeStamp\":\"5\"}")
            << false;
        // 5.5 is a number but not an integer, so it is refused as well.
        QTest::newRow("timeStamp fraction")
            << QByteArray("{\"playerName\":\"a\",\"playerId\":\"1\",\"token\":\"t\",\"timeStamp\":5.5}")
            << false;
        QTest::newRow("array") << QByteArray("[1]") << false;
        QTest::newRow("not JSON") << QByteArray("UserAccount") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void decodesStrictly() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, readable);
        // Writes the raw bytes under the account's item name, bypassing encode, so load sees
        // exactly this row's text.
        kit::SecureStore::shared().write(QString::fromLatin1(UserAccount::storeItem), stored);
        QCOMPARE(UserAccount::load().has_value(), readable);
    }

    // A stored item that does not decode takes precedence over the file: load gives none and
    // leaves the file, which only remove deletes.
    void unreadableItemHidesTheEarlierFile() {
        writeEarlierFile(keyedArchive(aliceJson));
        kit::SecureStore::shared().write(QString::fromLatin1(UserAccount::storeItem), "{}");
        QVERIFY(!UserAccount::load());
        QVERIFY(QFile::exists(earlierFile()));
        UserAccount::remove();
        QVERIFY(!QFile::exists(earlierFile()));
    }

    void loginAge_data() {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("kept");
        // The login is kept while its age is under 7200 seconds: 7199 keeps it and 7200 removes
        // it.
        QTest::newRow("T+0") << qint64(0) << true;
        QTest::newRow("T+7199") << qint64(7199) << true;
        QTest::newRow("T+7200") << qint64(7200) << false;
        QTest::newRow("T+1 day") << qint64(86400) << false;
        // A negative age, as after the clock is set back, keeps the login.
        QTest::newRow("clock set back") << qint64(-3600) << true;
    }
    void loginAge() {
        QFETCH(qint64, age);
        QFETCH(bool, kept);
        alice(1700000000).save();
        // expireIfOld takes the current time as its argument, so these rows need no clock.
        UserAccount::expireIfOld(1700000000 + age);
        QCOMPARE(UserAccount::load().has_value(), kept);
    }

    void clockSeam() {
        // setClockForTesting replaces the source of currentTime; once it is cleared, the system
        // clock is back to within one second.
        UserAccount::setClockForTesting([] { return qint64(12345); });
        QCOMPARE(UserAccount::currentTime(), 12345);
        UserAccount::setClockForTesting({});
        QVERIFY(qAbs(UserAccount::currentTime() - QDateTime::currentSecsSinceEpoch()) <= 1);
    }

    // The two archive shapes the loader accepts; a text root belongs with the unusable rows below.
    void earlierFileMovesIntoTheStoreOnce_data() {
        QTest::addColumn<int>("root");
        QTest::newRow("data root") << int(ArchiveRoot::Data);
        QTest::newRow("data object root") << int(ArchiveRoot::DataObject);
    }
    void earlierFileMovesIntoTheStoreOnce() {
        QFETCH(int, root);
        // The first load reads the archive, moves the account into the store and deletes the file.
        writeEarlierFile(keyedArchive(aliceJson, ArchiveRoot(root)));
        const auto loaded = UserAccount::load();
        QVERIFY(loaded);
        QCOMPARE(loaded->playerName, QStringLiteral("alice"));
        QCOMPARE(loaded->timeStamp, 1700000000);
        QVERIFY(!QFile::exists(earlierFile()));
        // A fresh store shows the move reached the secret service, not just the kept copy.
        useFreshKeychain();
        QCOMPARE(UserAccount::load()->token, QStringLiteral("tok-1"));
    }

    void earlierFileStaysWhenTheStoreRefuses() {
        // Writes are refused, so the move cannot finish: load still gives the archive's account
        // but keeps the file.
        kit::SecureStore::setShared(std::make_unique<RefusingSecureStore>());
        // Puts a keychain store back even if a check fails; dismissed below because the slot
        // installs one itself.
        auto restore = qScopeGuard([this] { useFreshKeychain(); });
        writeEarlierFile(keyedArchive(aliceJson));
        const auto loaded = UserAccount::load();
        QVERIFY(loaded);
        QCOMPARE(loaded->playerName, QStringLiteral("alice"));
        QVERIFY(QFile::exists(earlierFile())); // the only copy of the login
        restore.dismiss();
        // Once writes succeed, the next load finishes the move and deletes the file.
        useFreshKeychain();
        QCOMPARE(UserAccount::load()->token, QStringLiteral("tok-1"));
        QVERIFY(!QFile::exists(earlierFile()));
    }

    void unusableEarlierFileGivesNone_data() {
        QTest::addColumn<QByteArray>("file");
        // A wrong-typed playerId inside a well-formed archive, a text root, bytes that open like a
        // binary plist but are not an archive, and a bare JSON file each give none.
        QTest::newRow("JSON not an account")
            << keyedArchive("{\"playerName\":\"a\",\"playerId\":1,\"token\":\"t\",\"timeStamp\":5}");
        QTest::newRow("root is text") << keyedArchive(aliceJson, ArchiveRoot::Text);
        QTest::newRow("not a keyed archive") << QByteArray("bplist00 garbage");
        QTest::newRow("plain JSON file") << aliceJson;
        // Found by fuzzing the reader: "$archiver" as UTF-16 "é" and U+0000, which once aborted every start.
        QFile fuzzCase(QStringLiteral(TAVRIX_TESTS_DIR "/app/model/fixtures/utf16-nul-archiver.plist"));
        QVERIFY(fuzzCase.open(QIODevice::ReadOnly));
        QTest::newRow("string holding U+0000") << fuzzCase.readAll();
    }
    void unusableEarlierFileGivesNone() {
        QFETCH(QByteArray, file);
        writeEarlierFile(file);
        QVERIFY(!UserAccount::load());
        // An unusable file stays in place, and nothing is written to the store.
        QVERIFY(QFile::exists(earlierFile())); // left where it is
        QVERIFY(!kit::SecureStore::shared().read(QString::fromLatin1(UserAccount::storeItem)));
    }

    // A "UserAccount.data" in the person's own Documents folder is theirs: never read, never deleted.
    void earlierFileIsLookedUpInTheAppsOwnFolder() {
        // HOME moves to a temporary folder so the standard locations resolve inside it. The guard
        // restores HOME and the test documents folder, even when a check fails.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray realHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        setDocumentsDirectoryForTesting({});
        auto restore = qScopeGuard([&] {
            qputenv("HOME", realHome);
            setDocumentsDirectoryForTesting(m_documents.path());
        });
        // The documents folder the person sees, and the app's own data folder, which documentsPath
        // must resolve to when the override is off.
        const QString shared = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY2(shared.startsWith(home.path()), qPrintable(shared));
        const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(documentsPath(QStringLiteral("UserAccount.data")),
                 QDir(own).filePath(QStringLiteral("UserAccount.data")));

        // The same archive goes into both folders. Load must take and delete the app's own copy
        // and leave the other, which remove does not touch either.
        for (const QString &folder : {shared, own}) {
            QVERIFY(QDir().mkpath(folder));
            QFile file(QDir(folder).filePath(QStringLiteral("UserAccount.data")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(keyedArchive(aliceJson));
        }
        const auto loaded = UserAccount::load();
        QVERIFY(loaded);
        QCOMPARE(loaded->token, QStringLiteral("tok-1"));
        QVERIFY(!QFile::exists(QDir(own).filePath(QStringLiteral("UserAccount.data"))));
        UserAccount::remove();
        QVERIFY(!UserAccount::load());
        QVERIFY(QFile::exists(QDir(shared).filePath(QStringLiteral("UserAccount.data"))));
    }

    // Every request asks for the login: it is read and decoded once, then kept until something changes the
    // stored item, whoever changes it.
    void keptLoginFollowsEveryChange() {
        // A raw pointer is kept so the count can still be read after the store is handed over.
        auto owned = std::make_unique<CountingSecureStore>();
        CountingSecureStore *store = owned.get();
        kit::SecureStore::setShared(std::move(owned));
        auto restore = qScopeGuard([this] { useFreshKeychain(); });
        alice().save();
        QCOMPARE(UserAccount::load()->token, QStringLiteral("tok-1"));
        QCOMPARE(UserAccount::load()->token, QStringLiteral("tok-1"));
        // Two loads and one read: the decoded login is kept.
        QCOMPARE(store->reads, 1);

        // A save, a remove and a direct write to the store each drop the kept login. The second
        // load after remove is answered from the kept none, so the reads come to 4 and not 5.
        UserAccount{QStringLiteral("bob"), QStringLiteral("7"), QStringLiteral("tok-2"), 1}.save();
        QCOMPARE(UserAccount::load()->token, QStringLiteral("tok-2"));
        UserAccount::remove(); // a logout
        QVERIFY(!UserAccount::load());
        QVERIFY(!UserAccount::load());
        store->write(QString::fromLatin1(UserAccount::storeItem), aliceJson);
        QCOMPARE(UserAccount::load()->playerName, QStringLiteral("alice"));
        QCOMPARE(store->reads, 4);

        // Replacing the shared store also drops the kept login, and the new empty store gives
        // none.
        kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
        QVERIFY(!UserAccount::load());
    }

    // A keyring that answers late (locked at start-up): the login is none meanwhile, and the answer, when it
    // comes, is what load() gives from then on, unless a logout came first.
    void lateAnswerReachesTheKeptLogin_data() {
        QTest::addColumn<bool>("logOutMeanwhile");
        QTest::newRow("answer") << false;
        QTest::newRow("logout before the answer") << true;
    }
    void lateAnswerReachesTheKeptLogin() {
        QFETCH(bool, logOutMeanwhile);
        alice().save();
        // A short wait, so while its job is held back load gives none with a "has not answered"
        // warning instead of blocking.
        auto owned = std::make_unique<kit::KeychainSecureStore>(m_service, std::chrono::milliseconds(200));
        kit::KeychainSecureStore *store = owned.get();
        kit::SecureStore::setShared(std::move(owned));
        auto restore = qScopeGuard([this] { useFreshKeychain(); });
        QList<std::function<void()>> held;
        // Job starts go into a list instead of running, so the service cannot answer until the
        // slot lets it.
        store->setJobStarterForTesting([&held](std::function<void()> start) { held.append(start); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has not answered")));
        QVERIFY(!UserAccount::load());
        QVERIFY(!UserAccount::load());
        if (logOutMeanwhile)
            UserAccount::remove();

        // Clearing the starter and running the held jobs lets the answers arrive; QTRY waits up to
        // a minute for the store to stop waiting.
        store->setJobStarterForTesting({});
        for (const auto &start : std::as_const(held))
            start();
        QTRY_VERIFY_WITH_TIMEOUT(!store->waitingForService(), 60000);
        // The late answer becomes the kept login, unless remove came first, in which case it is
        // dropped.
        QCOMPARE(UserAccount::load().has_value(), !logOutMeanwhile);
        if (!logOutMeanwhile)
            QCOMPARE(UserAccount::load()->token, QStringLiteral("tok-1"));
    }

    void loginWithTokenFollowsTheStoredAccount() {
        // With no account the URL is empty. The token forms the path segment before ?next=, and it
        // follows each change of the stored account.
        QCOMPARE(loginWithTokenURL(), QString());
        alice().save();
        QVERIFY(loginWithTokenURL().endsWith(QStringLiteral("/iframe/auth/login_with_token/tok-1?next=")));
        UserAccount::remove();
        QCOMPARE(loginWithTokenURL(), QString());
        UserAccount{QStringLiteral("bob"), QStringLiteral("7"), QStringLiteral("tok-2"), 1}.save();
        QVERIFY(loginWithTokenURL().endsWith(QStringLiteral("/login_with_token/tok-2?next=")));
    }
};

QTEST_MAIN(TestUserAccount)
#include "tst_UserAccount.moc"
