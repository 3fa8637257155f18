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
        struct Waiting {
            JobOutcome outcome;
            QEventLoop *loop = nullptr;
        };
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
        const bool queuedBehindAStall = stalled;
        if (starter)
            starter([job = QPointer<QKeychain::Job>(job)] {
                if (job)
                    job->start();
            });
        else
            job->start();
        if (queuedBehindAStall)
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

    quint64 changed(const QString &account) { return ++changes[account]; }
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
    auto *job = new QKeychain::ReadPasswordJob(m_impl->service);
    job->setKey(account);
    Impl *impl = m_impl.get();
    const auto remember = [impl, account](const JobOutcome &outcome) {
        if (outcome.error == QKeychain::NoError)
            impl->cache.insert(account, outcome.data);
        else if (outcome.error == QKeychain::EntryNotFound)
            impl->cache.insert(account, std::nullopt);
    };
    const quint64 changesBefore = m_impl->changes.value(account);
    const JobOutcome outcome =
        m_impl->run(job, [impl, account, changesBefore, remember](const JobOutcome &late) {
            impl->pendingReads.remove(account);
            if (impl->succeeded(late) && impl->changes.value(account) == changesBefore &&
                !impl->cache.contains(account))
                remember(late);
        });
    if (!outcome.finished) {
        m_impl->pendingReads.insert(account);
        return std::nullopt;
    }
    if (!m_impl->succeeded(outcome))
        return std::nullopt; // not cached: a later read asks again unless the backend was given up
    remember(outcome);
    return m_impl->cache.value(account);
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
