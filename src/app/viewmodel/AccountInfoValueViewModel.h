#pragma once

#include "app/model/AccountInfoFillModel.h"
#include "app/model/AccountInfoValueModel.h"
#include "app/network/NetworkRequestable.h"

// "getPlayerProfile": the member's profile, also written into the profile form's rows.
class AccountInfoValueViewModel : public NetworkRequestable {
public:
    AccountInfoValueViewModel()
        : NetworkRequestable(QStringLiteral("getPlayerProfile"), true, RequestMethod::POST) {}

    QList<std::shared_ptr<AccountInfoFillModel>> items; // the profile form's rows, shared with it
    AccountInfoValueModel modelData;

    RequestOutcome decodeProfile(const kit::Json &result) {
        fillValuesFromProfile(items, result);
        if (!result.isObject())
            return RequestOutcome::unusable();
        modelData = kit::fromJson<AccountInfoValueModel>(result);
        return succeeded();
    }

protected:
    RequestOutcome handleResult(const kit::Json &result) override { return decodeProfile(result); }
};
