#pragma once

#include "app/network/NetworkRequestable.h"

// "manualDepositRequest": the form stores "bankTypeId", "secure_id", "amount", "is_mobile" 1 and
// "promo_cms_id".
class ManualConfirmSubmitViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; } // the platform opens a deposit order
    ManualConfirmSubmitViewModel() : NetworkRequestable(QStringLiteral("manualDepositRequest"), false) {}
};
