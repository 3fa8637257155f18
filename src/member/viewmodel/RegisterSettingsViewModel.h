#pragma once

#include "app/network/NetworkRequestable.h"
#include "member/model/RegisterSettingsModel.h"

// "getRegSettings": the bounds and patterns of the registration fields.
class RegisterSettingsViewModel : public NetworkRequestable {
public:
    RegisterSettingsViewModel()
        : NetworkRequestable(QStringLiteral("getRegSettings"), true, RequestMethod::POST) {}

    RegisterSettingsModel modelData;

    void decodeSettings(const kit::Json &result, const RequestCompletion &completion);
    // The server's rule without its enclosing character at each end.
    static QString patternFromRule(const QString &rule);

protected:
    QVariantMap ownParameters() const override { return {}; }
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        decodeSettings(result, completion);
    }
};
