#pragma once

#include "app/network/NetworkRequestable.h"

// "addPlayerWithdrawAccount": the form stores "bankTypeId", "bankAccNum", "bankAccName", "province", "city",
// "branch".
class BankCardAddViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; }
    bool showsSuccessToast() const override { return true; }

    BankCardAddViewModel() : NetworkRequestable(QStringLiteral("addPlayerWithdrawAccount"), false) {}
};
