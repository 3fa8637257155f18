#pragma once

#include "app/model/AppConfig.h"
#include "app/network/NetworkRequestable.h"

// "isPlayerExist": the one GET; the typed user name travels in the address after the API key.
class RegisterPlayerExistViewModel : public NetworkRequestable {
public:
    RegisterPlayerExistViewModel()
        : NetworkRequestable(QStringLiteral("isPlayerExist"), true, RequestMethod::GET) {}

    QString username;
    QString modelData; // never filled

protected:
    QStringList extraPathSegments() const override { return {AppConfig::shared().apiKey, username}; }
};
