#pragma once

#include "app/network/NetworkRequestable.h"
#include "funds/model/AutoConfirmBodyModel.h"

#include <optional>

// "thirdPartyDepositForm": the online-deposit form of a payment channel.
class AutoConfirmBodyViewModel : public NetworkRequestable {
public:
    AutoConfirmBodyViewModel() : NetworkRequestable(QStringLiteral("thirdPartyDepositForm"), false) {}

    QString bankTypeId;
    AutoConfirmBodyModel modelData;

    // The default fields with the first input field laid over them; a merge that is no object leaves the
    // form as it was.
    RequestOutcome decodeForm(const kit::Json &result);

    // `over` laid over `base`: keys of `over` are added, objects merged the same way, lists appended, and
    // otherwise `over` wins, at nested levels also over a value of another type. Nothing when the two
    // values themselves differ in type.
    static std::optional<kit::Json> mergedForm(const kit::Json &base, const kit::Json &over);

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("is_mobile"), 1}, {QStringLiteral("bankTypeId"), bankTypeId}};
    }
    RequestOutcome handleResult(const kit::Json &result) override { return decodeForm(result); }
};
