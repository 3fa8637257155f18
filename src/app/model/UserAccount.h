#pragma once

#include "platform/core/JsonMapper.h"

#include <QString>
#include <functional>
#include <optional>

// The stored member account: the app's whole login state, one item of the system's secret store.
struct UserAccount {
    QString playerName;
    QString playerId;
    QString token;
    qint64 timeStamp = 0; // whole seconds since 1970 at login or registration, set by the app

    static constexpr const char *storeItem = "UserAccount.data";

    // Strict: all four keys with exactly these JSON types, else nullopt.
    static std::optional<UserAccount> decode(const QByteArray &json);
    QByteArray encode() const;

    // False when the secret store refused the record.
    bool save() const;
    static std::optional<UserAccount> load();
    // Starts reading the stored account without waiting; `ready` (if any) runs once load() answers without
    // waiting for the secret store.
    static void whenLoadable(std::function<void()> ready);
    static void remove();

    // The login-age rule: removes an account that is 7200 or more seconds old at `now` (seconds since 1970).
    static void expireIfOld(qint64 now);
    static qint64 currentTime();
    // Tests pin the clock; an empty function restores the system clock.
    static void setClockForTesting(std::function<qint64()> clock);
};

// Nothing creates it; the remembered name and password belong to the login screen.
class UserNameAndPwd {};
