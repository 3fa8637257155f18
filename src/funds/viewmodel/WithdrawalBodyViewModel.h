#pragma once

#include "app/network/NetworkRequestable.h"

// "manualWithdraw": the screen stores "amount" and "bankDetailsId".
class WithdrawalBodyViewModel : public NetworkRequestable {
public:
    WithdrawalBodyViewModel() : NetworkRequestable(QStringLiteral("manualWithdraw"), false) {}
    // It moves money: a lost reply leaves the member not knowing whether it went through.
    bool changesServerState() const override { return true; }
};
