#include "SecureStore.h"

#include <QEventLoop>
#include <QHash>
#include <QLoggingCategory>
#include <QTimer>

#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "tavrix.securestore")

namespace kit {

namespace {
std::unique_ptr<SecureStore> &sharedSlot() {
    static std::unique_ptr<SecureStore> store;
    return store;
}

// A person may have to unlock the keyring in a prompt; past this the job counts as failed so the app never
// hangs on a secret service that does not answer.
constexpr int jobTimeoutMs = 20000;

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

// Runs one keychain job to its end. The nested loop excludes user input, so no tap or key press can reach the
// app's screens while it waits; the job deletes itself when it finishes, even after a time-out.
JobOutcome runJob(QKeychain::Job *job) {
    JobOutcome outcome;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job *done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorString = done->errorString();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            outcome.data = read->binaryData();
        loop.quit();
    });
    QTimer::singleShot(jobTimeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!outcome.finished) {
        outcome.error = QKeychain::OtherError;
        outcome.errorString =
            QStringLiteral("the secret service did not answer within %1 s").arg(jobTimeoutMs / 1000);
    }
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
    QHash<QString, std::optional<QByteArray>> cache;
    bool backendAvailable = true;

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
};

KeychainSecureStore::KeychainSecureStore(const QString &serviceName) : m_impl(std::make_unique<Impl>()) {
    m_impl->service = serviceName;
}

KeychainSecureStore::~KeychainSecureStore() = default;

std::optional<QByteArray> KeychainSecureStore::read(const QString &account) {
    const auto cached = m_impl->cache.constFind(account);
    if (cached != m_impl->cache.constEnd())
        return *cached;
    if (!m_impl->backendAvailable)
        return std::nullopt;
    auto *job = new QKeychain::ReadPasswordJob(m_impl->service);
    job->setKey(account);
    const JobOutcome outcome = runJob(job);
    if (!m_impl->succeeded(outcome))
        return std::nullopt; // not cached: a later read asks again unless the backend was given up
    std::optional<QByteArray> value;
    if (outcome.error == QKeychain::NoError)
        value = outcome.data;
    m_impl->cache.insert(account, value);
    return value;
}

bool KeychainSecureStore::write(const QString &account, const QByteArray &value) {
    // Memory first: every later read sees this value even when the service refuses it.
    m_impl->cache.insert(account, value);
    if (!m_impl->backendAvailable)
        return false;
    auto *job = new QKeychain::WritePasswordJob(m_impl->service);
    job->setKey(account);
    job->setBinaryData(value);
    return m_impl->succeeded(runJob(job));
}

bool KeychainSecureStore::remove(const QString &account) {
    m_impl->cache.insert(account, std::nullopt);
    if (!m_impl->backendAvailable)
        return true;
    auto *job = new QKeychain::DeletePasswordJob(m_impl->service);
    job->setKey(account);
    return m_impl->succeeded(runJob(job));
}

bool KeychainSecureStore::backendAvailable() const {
    return m_impl->backendAvailable;
}

} // namespace kit
