#include "SecureStore.h"

#include <QEventLoop>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "tavrix.securestore")

namespace kit {

namespace {
std::unique_ptr<SecureStore> &sharedSlot() {
    static std::unique_ptr<SecureStore> store;
    return store;
}

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

JobOutcome outcomeOf(QKeychain::Job *job) {
    JobOutcome outcome;
    outcome.finished = true;
    outcome.error = job->error();
    outcome.errorString = job->errorString();
    if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
        outcome.data = read->binaryData();
    return outcome;
}

// Errors that say the service itself is unusable, as opposed to a missing entry.
bool isBackendFailure(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError || error == QKeychain::AccessDenied ||
           error == QKeychain::AccessDeniedByUser;
}
} // namespace

SecureStore &SecureStore::shared() {
    auto &store = sharedSlot();
    if (!store)
        store = std::make_unique<MemorySecureStore>();
    return *store;
}

void SecureStore::setShared(std::unique_ptr<SecureStore> store) {
    sharedSlot() = std::move(store);
}

void SecureStore::whenReadable(const QString &, std::function<void()> ready) {
    if (ready)
        ready();
}

std::optional<QByteArray> MemorySecureStore::read(const QString &account) {
    const auto it = m_items.constFind(account);
    if (it == m_items.constEnd())
        return std::nullopt;
    return *it;
}

bool MemorySecureStore::write(const QString &account, const QByteArray &value) {
    m_items.insert(account, value);
    return true;
}

bool MemorySecureStore::remove(const QString &account) {
    m_items.remove(account);
    return true;
}

// The cache holds what the service holds, per account: a value, or nullopt once the account is known to be
// absent. Accounts not in the cache have not been asked yet.
struct KeychainSecureStore::Impl {
    QString service;
    std::chrono::milliseconds wait{};
    JobStarter starter;
    QHash<QString, std::optional<QByteArray>> cache;
    // Bumped by every write and removal, so that a read answered late cannot bring back an older value.
    QHash<QString, quint64> changes;
    QSet<QString> pendingReads;
    // Reads started by whenReadable() and not answered yet, each with whoever waits for it.
    QHash<QString, QList<std::function<void()>>> readers;
    int unfinishedJobs = 0;
    bool stalled = false;
    bool backendAvailable = true;
    // Owns the connections to running jobs, so that a job finishing after the store is gone calls nothing.
    QObject jobContext;

    void giveUpBackend(const QString &reason) {
        if (!backendAvailable)
            return;
        backendAvailable = false;
        qCWarning(lcSecureStore).noquote()
            << "The system's secret store cannot be used (" + reason +
                   "); the login is kept in memory until the app quits and is not saved anywhere.";
    }

    // True when the service did what was asked; a missing entry counts as done for reads and deletes.
    bool succeeded(const JobOutcome &outcome) {
        if (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)
            return true;
        if (isBackendFailure(outcome.error))
            giveUpBackend(outcome.errorString);
        else
            qCWarning(lcSecureStore) << "Secret store job failed:" << outcome.error << outcome.errorString;
        return false;
    }

    void noteStall() {
        if (stalled)
            return;
        stalled = true;
        qCWarning(lcSecureStore).noquote()
            << QStringLiteral(
                   "The secret service has not answered within %1 ms (the keyring may be waiting to be "
                   "unlocked); the app goes on from memory and the service's answer lands when it "
                   "comes.")
                   .arg(wait.count());
    }

    // Starts the job and waits for it, unless an earlier job is still unanswered: this one then queues
    // behind it, and waiting would only hold the app again. `late` gets the outcome of a job that finishes
    // after the caller stopped waiting.
    JobOutcome run(QKeychain::Job *job, std::function<void(const JobOutcome &)> late = {}) {
        auto waiting = start(job, std::move(late));
        if (waiting->queuedBehindAStall)
            return {};
        QEventLoop loop;
        waiting->loop = &loop;
        QTimer::singleShot(wait, &loop, &QEventLoop::quit);
        // The nested loop excludes user input, so no tap or key press reaches the app's screens meanwhile.
        if (!waiting->outcome.finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting->loop = nullptr;
        if (!waiting->outcome.finished)
            noteStall();
        return waiting->outcome;
    }

    struct Waiting {
        JobOutcome outcome;
        QEventLoop *loop = nullptr;
        bool queuedBehindAStall = false;
    };

    // Starts the job; its outcome goes to a waiting loop while there is one, else to `late`.
    std::shared_ptr<Waiting> start(QKeychain::Job *job, std::function<void(const JobOutcome &)> late) {
        auto waiting = std::make_shared<Waiting>();
        QObject::connect(job, &QKeychain::Job::finished, &jobContext,
                         [this, waiting, late = std::move(late)](QKeychain::Job *done) {
                             waiting->outcome = outcomeOf(done);
                             if (--unfinishedJobs == 0)
                                 stalled = false;
                             if (waiting->loop)
                                 waiting->loop->quit();
                             else if (late)
                                 late(waiting->outcome);
                             else
                                 succeeded(waiting->outcome);
                         });
        job->setAutoDelete(true);
        ++unfinishedJobs;
        waiting->queuedBehindAStall = stalled;
        if (starter)
            starter([job = QPointer<QKeychain::Job>(job)] {
                if (job)
                    job->start();
            });
        else
            job->start();
        return waiting;
    }

    // Everyone waiting for the account's read goes on, answered or not.
    void releaseReaders(const QString &account) {
        const QList<std::function<void()>> waiting = readers.take(account);
        for (const auto &ready : waiting)
            if (ready)
                ready();
    }

    quint64 changed(const QString &account) { return ++changes[account]; }

    QKeychain::Job *readJob(const QString &account) const {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setKey(account);
        return job;
    }

    // What a read's answer does once nobody waits for it any more: fills the memory copy unless a write or
    // removal of the account came after the read started.
    std::function<void(const JobOutcome &)> lateRead(const QString &account, quint64 changesBefore) {
        return [this, account, changesBefore](const JobOutcome &late) {
            pendingReads.remove(account);
            if (succeeded(late) && changes.value(account) == changesBefore && !cache.contains(account))
                remember(account, late);
        };
    }

    void remember(const QString &account, const JobOutcome &outcome) {
        if (outcome.error == QKeychain::NoError)
            cache.insert(account, outcome.data);
        else if (outcome.error == QKeychain::EntryNotFound)
            cache.insert(account, std::nullopt);
    }
};

KeychainSecureStore::KeychainSecureStore(const QString &serviceName, std::chrono::milliseconds wait)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->service = serviceName;
    m_impl->wait = wait;
}

KeychainSecureStore::~KeychainSecureStore() = default;

std::optional<QByteArray> KeychainSecureStore::read(const QString &account) {
    const auto cached = m_impl->cache.constFind(account);
    if (cached != m_impl->cache.constEnd())
        return *cached;
    if (!m_impl->backendAvailable || m_impl->pendingReads.contains(account))
        return std::nullopt;
    const quint64 changesBefore = m_impl->changes.value(account);
    const JobOutcome outcome =
        m_impl->run(m_impl->readJob(account), m_impl->lateRead(account, changesBefore));
    if (!outcome.finished) {
        m_impl->pendingReads.insert(account);
        return std::nullopt;
    }
    if (!m_impl->succeeded(outcome))
        return std::nullopt; // not cached: a later read asks again unless the backend was given up
    m_impl->remember(account, outcome);
    return m_impl->cache.value(account);
}

void KeychainSecureStore::whenReadable(const QString &account, std::function<void()> ready) {
    Impl *impl = m_impl.get();
    if (const auto it = impl->readers.find(account); it != impl->readers.end())
        return it->append(std::move(ready));
    if (impl->cache.contains(account) || !impl->backendAvailable || impl->pendingReads.contains(account)) {
        if (ready)
            ready();
        return;
    }
    impl->readers[account].append(std::move(ready));
    const auto late = impl->lateRead(account, impl->changes.value(account));
    const auto waiting =
        impl->start(impl->readJob(account), [impl, account, late](const JobOutcome &outcome) {
            late(outcome);
            impl->releaseReaders(account);
        });
    // Past the wait (at once behind an unanswered job), read() goes on from memory as after its own
    // time-out, and the answer still lands when it comes.
    const auto giveUp = [impl, account, waiting] {
        if (waiting->outcome.finished || !impl->readers.contains(account))
            return;
        impl->noteStall();
        impl->pendingReads.insert(account);
        impl->releaseReaders(account);
    };
    if (waiting->queuedBehindAStall)
        giveUp();
    else
        QTimer::singleShot(impl->wait, &impl->jobContext, giveUp);
}

bool KeychainSecureStore::write(const QString &account, const QByteArray &value) {
    // Memory first: every later read sees this value even when the service refuses it.
    m_impl->cache.insert(account, value);
    m_impl->changed(account);
    if (!m_impl->backendAvailable)
        return false;
    auto *job = new QKeychain::WritePasswordJob(m_impl->service);
    job->setKey(account);
    job->setBinaryData(value);
    const JobOutcome outcome = m_impl->run(job);
    return outcome.finished && m_impl->succeeded(outcome);
}

// A removal goes to the service even while an earlier job is unanswered, so that a logout after a time-out
// still deletes the stored item once the service answers.
bool KeychainSecureStore::remove(const QString &account) {
    m_impl->cache.insert(account, std::nullopt);
    m_impl->changed(account);
    if (!m_impl->backendAvailable)
        return true;
    auto *job = new QKeychain::DeletePasswordJob(m_impl->service);
    job->setKey(account);
    const JobOutcome outcome = m_impl->run(job);
    return outcome.finished && m_impl->succeeded(outcome);
}

bool KeychainSecureStore::backendAvailable() const {
    return m_impl->backendAvailable;
}

bool KeychainSecureStore::waitingForService() const {
    return m_impl->stalled;
}

void KeychainSecureStore::setJobStarterForTesting(JobStarter starter) {
    m_impl->starter = std::move(starter);
}

} // namespace kit
