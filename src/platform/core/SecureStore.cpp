#include "SecureStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "tavrix.securestore")

namespace kit {

namespace {
std::unique_ptr<SecureStore> &sharedSlot() {
    static std::unique_ptr<SecureStore> store;
    return store;
}

std::atomic<quint64> g_changeCount{1};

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

enum class JobKind { Read, Write, Delete };

struct JobRequest {
    JobKind kind = JobKind::Read;
    QString service;
    QString account;
    QByteArray value;
};

QKeychain::Job *makeJob(const JobRequest &request) {
    QKeychain::Job *job = nullptr;
    switch (request.kind) {
    case JobKind::Read:
        job = new QKeychain::ReadPasswordJob(request.service);
        break;
    case JobKind::Write: {
        auto *write = new QKeychain::WritePasswordJob(request.service);
        write->setBinaryData(request.value);
        job = write;
        break;
    }
    case JobKind::Delete:
        job = new QKeychain::DeletePasswordJob(request.service);
        break;
    }
    job->setKey(request.account);
    job->setAutoDelete(true);
    return job;
}

// Every keychain job of the process is made, run and answered on this one thread. The library queues its
// jobs in one executor that belongs to the thread of the first job, and that job loads the secret-service
// library and connects to the bus: on the app's own thread that would hold the first frame for as long.
// The thread stops with the application object; jobs submitted after that are never answered, as with a
// service that does not answer.
class KeychainThread {
public:
    using Delivery = std::function<void(const JobOutcome &)>;

    static KeychainThread &instance() {
        static KeychainThread *const thread = [] {
            auto *created = new KeychainThread; // lives as long as the process: stores may outlive the app
            qAddPostRoutine([] { instance().stop(); });
            return created;
        }();
        return *thread;
    }

    // Makes the job on the keychain thread, which hands its outcome to `deliver`. A held job waits for
    // startHeld(); the others start at once. Returns the job's number. Called on the app's thread only.
    quint64 submit(JobRequest request, Delivery deliver, bool held) {
        const quint64 id = ++m_lastId;
        post([this, id, request = std::move(request), deliver = std::move(deliver), held] {
            QKeychain::Job *job = makeJob(request);
            QObject::connect(job, &QKeychain::Job::finished, job,
                             [deliver](QKeychain::Job *done) { deliver(outcomeOf(done)); });
            if (held)
                m_held.insert(id, job);
            else
                job->start();
        });
        return id;
    }

    // Tasks run in the order they were posted, so a job is always made before its start arrives.
    void startHeld(quint64 id) {
        post([this, id] {
            if (const QPointer<QKeychain::Job> job = m_held.take(id))
                job->start();
        });
    }

private:
    KeychainThread() : m_context(new QObject) {
        m_thread.setObjectName(QStringLiteral("keychain"));
        m_context->moveToThread(&m_thread);
        QObject::connect(
            &m_thread, &QThread::finished, m_context, [this] { delete m_context; }, Qt::DirectConnection);
        m_thread.start();
    }

    void post(std::function<void()> task) {
        if (m_running)
            QMetaObject::invokeMethod(m_context, std::move(task), Qt::QueuedConnection);
    }

    void stop() {
        if (!m_running)
            return;
        m_running = false;
        m_thread.quit();
        m_thread.wait();
    }

    QThread m_thread;
    QObject *m_context;
    bool m_running = true;
    quint64 m_lastId = 0;                            // the app's thread only
    QHash<quint64, QPointer<QKeychain::Job>> m_held; // the keychain thread only
};

// Carries outcomes from the keychain thread to a store's own thread for as long as the store lives: closing
// it under the lock means nothing is posted to a receiver that is being destroyed.
class OutcomeMailbox {
public:
    explicit OutcomeMailbox(QObject *receiver) : m_receiver(receiver) {}

    void post(std::function<void()> delivery) {
        const QMutexLocker locker(&m_mutex);
        if (m_receiver)
            QMetaObject::invokeMethod(m_receiver, std::move(delivery), Qt::QueuedConnection);
    }

    void close() {
        const QMutexLocker locker(&m_mutex);
        m_receiver = nullptr;
    }

private:
    QMutex m_mutex;
    QObject *m_receiver;
};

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
    noteChange();
}

quint64 SecureStore::changeCount() {
    return g_changeCount.load(std::memory_order_acquire);
}

void SecureStore::noteChange() {
    g_changeCount.fetch_add(1, std::memory_order_acq_rel);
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
    noteChange();
    return true;
}

bool MemorySecureStore::remove(const QString &account) {
    m_items.remove(account);
    noteChange();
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
    // Receives the outcomes on the store's thread; once the store is gone, a job's outcome calls nothing.
    QObject jobContext;
    std::shared_ptr<OutcomeMailbox> mailbox = std::make_shared<OutcomeMailbox>(&jobContext);

    ~Impl() { mailbox->close(); }

    void giveUpBackend(const QString &reason) {
        if (!backendAvailable)
            return;
        backendAvailable = false;
        KeychainSecureStore::noteChange();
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
    JobOutcome run(JobRequest request, std::function<void(const JobOutcome &)> late = {}) {
        auto waiting = start(std::move(request), std::move(late));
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
    std::shared_ptr<Waiting> start(JobRequest request, std::function<void(const JobOutcome &)> late) {
        request.service = service;
        auto waiting = std::make_shared<Waiting>();
        auto finished = [this, waiting, late = std::move(late)](const JobOutcome &outcome) {
            waiting->outcome = outcome;
            if (--unfinishedJobs == 0)
                stalled = false;
            if (waiting->loop)
                waiting->loop->quit();
            else if (late)
                late(waiting->outcome);
            else
                succeeded(waiting->outcome);
        };
        ++unfinishedJobs;
        waiting->queuedBehindAStall = stalled;
        KeychainThread &thread = KeychainThread::instance();
        const quint64 id = thread.submit(
            std::move(request),
            [mailbox = mailbox, finished](const JobOutcome &outcome) {
                mailbox->post([finished, outcome] { finished(outcome); });
            },
            bool(starter));
        if (starter)
            starter([id] { KeychainThread::instance().startHeld(id); });
        return waiting;
    }

    // Everyone waiting for the account's read goes on, answered or not.
    void releaseReaders(const QString &account) {
        const QList<std::function<void()>> waiting = readers.take(account);
        for (const auto &ready : waiting)
            if (ready)
                ready();
    }

    // What a read's answer does once nobody waits for it any more: fills the memory copy unless a write or
    // removal of the account came after the read started.
    std::function<void(const JobOutcome &)> lateRead(const QString &account, quint64 changesBefore) {
        return [this, account, changesBefore](const JobOutcome &late) {
            pendingReads.remove(account);
            if (succeeded(late) && changes.value(account) == changesBefore && !cache.contains(account))
                remember(account, late);
            KeychainSecureStore::noteChange(); // answered or failed: the next read answers otherwise
        };
    }

    void remember(const QString &account, const JobOutcome &outcome) {
        if (outcome.error == QKeychain::NoError)
            cache.insert(account, outcome.data);
        else if (outcome.error == QKeychain::EntryNotFound)
            cache.insert(account, std::nullopt);
        KeychainSecureStore::noteChange();
    }

    // The memory copy and what comes after it change together.
    void store(const QString &account, const std::optional<QByteArray> &value) {
        cache.insert(account, value);
        ++changes[account];
        KeychainSecureStore::noteChange();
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
        m_impl->run({JobKind::Read, {}, account, {}}, m_impl->lateRead(account, changesBefore));
    if (!outcome.finished) {
        m_impl->pendingReads.insert(account);
        return std::nullopt;
    }
    if (!m_impl->succeeded(outcome)) {
        noteChange();
        return std::nullopt; // not cached: a later read asks again unless the backend was given up
    }
    // A write or removal made while this read waited is newer than the service's answer to it.
    if (m_impl->changes.value(account) == changesBefore)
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
        impl->start({JobKind::Read, {}, account, {}}, [impl, account, late](const JobOutcome &outcome) {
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
    m_impl->store(account, value);
    if (!m_impl->backendAvailable)
        return false;
    const JobOutcome outcome = m_impl->run({JobKind::Write, {}, account, value});
    return outcome.finished && m_impl->succeeded(outcome);
}

// A removal goes to the service even while an earlier job is unanswered, so that a logout after a time-out
// still deletes the stored item once the service answers.
bool KeychainSecureStore::remove(const QString &account) {
    m_impl->store(account, std::nullopt);
    if (!m_impl->backendAvailable)
        return true;
    const JobOutcome outcome = m_impl->run({JobKind::Delete, {}, account, {}});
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
