#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kit {

// The system's secret store, behind a synchronous interface for the app. Items are generic passwords of one
// service, addressed by account name. Failures are reported by the return values, never by exceptions.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual std::optional<QByteArray> read(const QString &account) = 0;
    virtual bool write(const QString &account, const QByteArray &value) = 0;
    virtual bool remove(const QString &account) = 0;
    // Starts reading the account without waiting, and calls `ready` (if any) once read() answers it without
    // waiting; at once when it already does. The store's default always answers at once.
    virtual void whenReadable(const QString &account, std::function<void()> ready);

    // The store the app uses; start-up installs the keychain store, unit tests an in-memory one.
    static SecureStore &shared();
    static void setShared(std::unique_ptr<SecureStore> store);

    // Counts, for the whole process, the events after which read() may answer otherwise than before: a
    // write, a removal, a late or failed answer, another shared store. A value decoded from an item stays
    // current while the count is the one read just before the item was.
    static quint64 changeCount();

protected:
    // Every store calls this whenever what its read() answers may have changed.
    static void noteChange();
};

// Keeps items for the life of the process only; for unit tests and as the no-secret-service fallback.
class MemorySecureStore : public SecureStore {
public:
    std::optional<QByteArray> read(const QString &account) override;
    bool write(const QString &account, const QByteArray &value) override;
    bool remove(const QString &account) override;

private:
    QHash<QString, QByteArray> m_items;
};

// QtKeychain (libsecret) with a write-through copy in memory, so every read sees the last write even while
// the backend's asynchronous job is still running. The store is used from the app's thread; its jobs run on
// a thread of their own, so that loading the service's library and reaching the bus never hold the app. With
// no secret service it never falls back to plaintext: items then live in memory for the life of the process,
// and the log says so once.
//
// A locked keyring may hold a job until a person answers the unlock prompt. The caller waits at most
// `wait` for an answer; a job still running then is not abandoned: it keeps its place in the service's
// queue (jobs run in the order they were started) and lands whenever the service answers, and until it
// has, later calls do not wait again. A late answer to a read fills the memory copy unless a write or
// removal of that account came after it.
class KeychainSecureStore : public SecureStore {
public:
    static constexpr std::chrono::milliseconds defaultWait{5000};

    explicit KeychainSecureStore(const QString &serviceName = QStringLiteral("Tavrix"),
                                 std::chrono::milliseconds wait = defaultWait);
    ~KeychainSecureStore() override;

    std::optional<QByteArray> read(const QString &account) override;
    // The wait for the answer is the same as read()'s, on the app's own event loop: after it, read() goes
    // on from memory and a late answer lands as it would for read().
    void whenReadable(const QString &account, std::function<void()> ready) override;
    // False when the service refused the value or has not confirmed it yet.
    bool write(const QString &account, const QByteArray &value) override;
    bool remove(const QString &account) override;

    bool backendAvailable() const;
    // True while a job has outlived its wait and the service has not answered it.
    bool waitingForService() const;

    // Tests stand in for a service that is slow to answer: `starter` gets each job's start, in order, and
    // calls it when the service should begin on that job.
    using JobStarter = std::function<void(std::function<void()> start)>;
    void setJobStarterForTesting(JobStarter starter);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kit
