#pragma once

#include "app/network/NetworkRequestable.h"

// "addPlayerWithdrawAccount": the form stores "bankTypeId", "bankAccNum", "bankAccName", "province", "city",
// "branch".
class BankCardAddViewModel : public NetworkRequestable {
public:
    BankCardAddViewModel() : NetworkRequestable(QStringLiteral("addPlayerWithdrawAccount"), false) {}
};
