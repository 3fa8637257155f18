/*
 * Turns a reply object into a member account stamped with the current time. decodeAccount saves
 * that account, or reports the reply as unusable.
 */
#include "LoginBodyViewModel.h"

#include <QJsonDocument>

std::optional<UserAccount> LoginBodyViewModel::accountFromResult(const kit::Json &result) {
    if (!result.isObject())
        return std::nullopt;
    QJsonObject object = result.object();
    // The stamp goes into a copy of the reply, so a server field of the same name is overwritten
    // before decoding.
    object.insert(QStringLiteral("timeStamp"), UserAccount::currentTime());
    return UserAccount::decode(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

RequestOutcome LoginBodyViewModel::decodeAccount(const kit::Json &result) {
    const std::optional<UserAccount> account = accountFromResult(result);
    if (!account)
        return RequestOutcome::unusable();
    account->save();
    return RequestOutcome::succeeded(true);
}
