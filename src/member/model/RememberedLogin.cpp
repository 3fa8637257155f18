/*
 * Keeps the remember-me flag and user name in the settings and the password in the secure store,
 * each under a fixed key. storeAfterLogin reads the flag and then either writes both values or
 * clears them.
 */
#include "RememberedLogin.h"

#include "platform/core/SecureStore.h"
#include "platform/core/Settings.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLogin, "tavrix.member.login")

const QString RememberedLogin::isRememberKey = QStringLiteral("isRememberKey");
const QString RememberedLogin::nameKey = QStringLiteral("nameKey");
const QString RememberedLogin::pwdKey = QStringLiteral("pwdKey");

bool RememberedLogin::isOn() {
    return kit::Settings::boolValue(isRememberKey);
}

void RememberedLogin::setOn(bool remember) {
    kit::Settings::setValue(isRememberKey, remember);
}

QString RememberedLogin::name() {
    return kit::Settings::stringValue(nameKey);
}

std::optional<QString> RememberedLogin::password() {
    const std::optional<QByteArray> stored = kit::SecureStore::shared().read(pwdKey);
    // A missing entry gives nullopt. The bytes are decoded as UTF-8, to match the encoding used
    // when they were written.
    return stored ? std::optional<QString>(QString::fromUtf8(*stored)) : std::nullopt;
}

void RememberedLogin::storeAfterLogin(const QString &userName, const QString &password) {
    const bool remember = isOn();
    // With the flag off, the name is overwritten with an empty string, not removed.
    kit::Settings::setValue(nameKey, remember ? userName : QString());
    kit::SecureStore &store = kit::SecureStore::shared();
    // Either operation reports success as a bool, and only a failure is logged.
    const bool stored = remember ? store.write(pwdKey, password.toUtf8()) : store.remove(pwdKey);
    if (!stored)
        qCWarning(lcLogin) << "The remembered password could not be" << (remember ? "stored" : "deleted");
}
