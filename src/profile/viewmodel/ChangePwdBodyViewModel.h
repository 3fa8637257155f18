#pragma once

#include "app/network/RequestSteps.h"
#include "profile/model/ChangePwdBodyModel.h"

// "updatePlayerPassword": the screen stores "password_old" and "password"; the result's
// "game_password_results" lists each game system's result.
class ChangePwdBodyViewModel : public ListRequestViewModel<ChangePwdBodyModel> {
public:
    bool changesServerState() const override { return true; }
    ChangePwdBodyViewModel()
        : ListRequestViewModel(QStringLiteral("updatePlayerPassword"), true,
                               QStringLiteral("game_password_results")) {}

    // A success changed the password whatever its result says: without a usable list no game system is
    // reported, but the change is not hidden from the member.
    RequestOutcome handleResult(const kit::Json &result) override {
        const RequestOutcome outcome = ListRequestViewModel::handleResult(result);
        if (!outcome.isUnusable())
            return outcome;
        modelData.clear();
        return succeeded();
    }
};
