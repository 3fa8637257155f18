#pragma once

#include "app/network/NetworkRequestable.h"
#include "profile/model/ChangePwdBodyModel.h"

// "updatePlayerPassword": the screen stores "password_old" and "password"; the reply lists each game
// system's result.
class ChangePwdBodyViewModel : public NetworkRequestable {
public:
    ChangePwdBodyViewModel()
        : NetworkRequestable(QStringLiteral("updatePlayerPassword"), true, RequestMethod::POST) {}

    QList<ChangePwdBodyModel> modelData;

    RequestOutcome decodePasswordResults(const kit::Json &result) {
        const auto results = kit::listFromJson<ChangePwdBodyModel>(result["game_password_results"]);
        if (!results)
            return RequestOutcome::unusable();
        modelData = *results;
        return succeeded();
    }

protected:
    RequestOutcome handleResult(const kit::Json &result) override { return decodePasswordResults(result); }
};
