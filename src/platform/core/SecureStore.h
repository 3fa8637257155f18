#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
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

    // The store the app uses; start-up installs the keychain store, unit tests an in-memory one.
    static SecureStore &shared();
    static void setShared(std::unique_ptr<SecureStore> store);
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
// the backend's asynchronous job is still running. With no secret service it never falls back to plaintext:
// items then live in memory for the life of the process, and the log says so once.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(const QString &serviceName = QStringLiteral("Tavrix"));
    ~KeychainSecureStore() override;

    std::optional<QByteArray> read(const QString &account) override;
    bool write(const QString &account, const QByteArray &value) override;
    bool remove(const QString &account) override;

    bool backendAvailable() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kit
