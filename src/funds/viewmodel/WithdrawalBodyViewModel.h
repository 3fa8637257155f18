#pragma once

#include "app/network/NetworkRequestable.h"

// "manualWithdraw": the screen stores "amount" and "bankDetailsId".
class WithdrawalBodyViewModel : public NetworkRequestable {
public:
    WithdrawalBodyViewModel() : NetworkRequestable(QStringLiteral("manualWithdraw"), false) {}
};
