#pragma once

#include "app/network/NetworkRequestable.h"

// "manualDepositRequest": the form stores "bankTypeId", "secure_id", "amount", "is_mobile" 1 and
// "promo_cms_id".
class ManualConfirmSubmitViewModel : public NetworkRequestable {
public:
    ManualConfirmSubmitViewModel() : NetworkRequestable(QStringLiteral("manualDepositRequest"), false) {}
};
