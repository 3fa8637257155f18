#pragma once

#include "app/network/RequestSteps.h"
#include "profile/model/ChangePwdBodyModel.h"

// "updatePlayerPassword": the screen stores "password_old" and "password"; the result's
// "game_password_results" lists each game system's result.
class ChangePwdBodyViewModel : public ListRequestViewModel<ChangePwdBodyModel> {
public:
    ChangePwdBodyViewModel()
        : ListRequestViewModel(QStringLiteral("updatePlayerPassword"), true,
                               QStringLiteral("game_password_results")) {}
};
