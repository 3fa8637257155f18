/*
 * Fetches the member's profile with a POST, copies its values into the shared form rows, then
 * decodes it into modelData and reports success.
 */
#pragma once

#include "app/network/NetworkRequestable.h"
#include "profile/model/AccountInfoFillModel.h"
#include "profile/model/AccountInfoValueModel.h"

// "getPlayerProfile": the member's profile, also written into the profile form's rows.
class AccountInfoValueViewModel : public NetworkRequestable {
public:
    AccountInfoValueViewModel()
        : NetworkRequestable(QStringLiteral("getPlayerProfile"), true, RequestMethod::POST) {}

    QList<std::shared_ptr<AccountInfoFillModel>> items; // the profile form's rows, shared with it
    AccountInfoValueModel modelData;

    // The rows are filled before the object check, so they are written even for a result that is
    // not an object; in that case modelData is left as it was and the completion is not called.
    void decodeProfile(const kit::Json &result, const RequestCompletion &completion) {
        fillValuesFromProfile(items, result);
        if (!result.isObject())
            return;
        modelData = kit::fromJson<AccountInfoValueModel>(result);
        completion(std::nullopt, successFlag());
    }

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        decodeProfile(result, completion);
    }
};
