#pragma once

#include <QString>
#include <optional>

// The login a member asked the app to remember: the flag and the name in the settings, the password in the
// secret store (never in the clear).
class RememberedLogin {
public:
    static const QString isRememberKey;
    static const QString nameKey;
    static const QString pwdKey;

    static bool isOn();
    static void setOn(bool remember);
    static QString name();
    static std::optional<QString> password();
    // After a successful login: stores the name and password while the flag is on, clears them otherwise.
    // A secret store that refuses does not stop the login; the log names the failure, never the secret.
    static void storeAfterLogin(const QString &userName, const QString &password);
};
