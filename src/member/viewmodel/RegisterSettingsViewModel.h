#pragma once

#include "app/network/NetworkRequestable.h"
#include "member/model/RegisterSettingsModel.h"

// "getRegSettings": the bounds and patterns of the registration fields.
class RegisterSettingsViewModel : public NetworkRequestable {
public:
    RegisterSettingsViewModel()
        : NetworkRequestable(QStringLiteral("getRegSettings"), true, RequestMethod::POST) {}

    RegisterSettingsModel modelData;

    RequestOutcome decodeSettings(const kit::Json &result);
    // The server's rule without its enclosing character at each end.
    static QString patternFromRule(const QString &rule);

protected:
    QVariantMap ownParameters() const override { return {}; }
    RequestOutcome handleResult(const kit::Json &result) override { return decodeSettings(result); }
};
