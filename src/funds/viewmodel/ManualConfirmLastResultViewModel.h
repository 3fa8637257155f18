/*
 * Fetches the member's last manual deposit as a single record.
 */
#pragma once

#include "app/network/RequestSteps.h"
#include "funds/model/ManualConfirmLastRequestModel.h"

// "manualDepositLastResult": the member's last manual deposit.
class ManualConfirmLastResultViewModel : public RecordRequestViewModel<ManualConfirmLastRequestModel> {
public:
    ManualConfirmLastResultViewModel()
        : RecordRequestViewModel(QStringLiteral("manualDepositLastResult"), false) {}

protected:
    // Adds no parameters of its own to the request.
    QVariantMap ownParameters() const override { return {}; }
};
