/*
 * Requests "getPlayerVipStatus" and decodes the reply as a MineVipStatusModel record.
 */
#pragma once

#include "app/network/RequestSteps.h"
#include "member/model/MineVipStatusModel.h"

// "getPlayerVipStatus": the record step into a MineVipStatusModel.
class MineVipStatusViewModel : public RecordRequestViewModel<MineVipStatusModel> {
public:
    MineVipStatusViewModel() : RecordRequestViewModel(QStringLiteral("getPlayerVipStatus"), false) {}

protected:
    // Adds no parameters of its own to the request.
    QVariantMap ownParameters() const override { return {}; }
};
