#pragma once

#include "app/network/RequestSteps.h"
#include "history/model/AccountHistoryBodyModel.h"

// "getPlayerReports": the screen stores "trans_type", "time_from", "time_to" and "game_platform_id".
class AccountHistoryBodyViewModel : public ListRequestViewModel<AccountHistoryBodyModel> {
public:
    AccountHistoryBodyViewModel() : ListRequestViewModel(QStringLiteral("getPlayerReports"), false) {}

protected:
    bool decodesOffUiThread() const override { return true; }
};
