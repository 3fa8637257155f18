/*
 * Fetches one record, the receiving account of a manual deposit channel, for the channel named by
 * bankTypeId.
 */
#pragma once

#include "app/network/RequestSteps.h"
#include "funds/model/ManualConfirmBodyModel.h"

// "manualDepositForm": the receiving account of a manual deposit channel.
class ManualConfirmBodyViewModel : public RecordRequestViewModel<ManualConfirmBodyModel> {
public:
    ManualConfirmBodyViewModel() : RecordRequestViewModel(QStringLiteral("manualDepositForm"), false) {}

    // Read when the parameters are built, so it must be set before asking.
    QString bankTypeId;

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("is_mobile"), 1}, {QStringLiteral("bankTypeId"), bankTypeId}};
    }
};
