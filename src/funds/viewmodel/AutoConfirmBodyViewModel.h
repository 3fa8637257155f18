#pragma once

#include "app/network/NetworkRequestable.h"
#include "funds/model/AutoConfirmBodyModel.h"

// "thirdPartyDepositForm": the online-deposit form of a payment channel.
class AutoConfirmBodyViewModel : public NetworkRequestable {
public:
    AutoConfirmBodyViewModel() : NetworkRequestable(QStringLiteral("thirdPartyDepositForm"), false) {}

    QString bankTypeId;
    AutoConfirmBodyModel modelData;

    // The default fields with the first input field laid over them.
    RequestOutcome decodeForm(const kit::Json &result) {
        const std::optional<kit::Json> merged =
            result["default_fields"].merged(result["player_input_fields"][0]);
        if (!merged || !merged->isObject())
            return RequestOutcome::unusable();
        modelData = kit::fromJson<AutoConfirmBodyModel>(*merged);
        return succeeded();
    }

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("is_mobile"), 1}, {QStringLiteral("bankTypeId"), bankTypeId}};
    }
    RequestOutcome handleResult(const kit::Json &result) override { return decodeForm(result); }
};
