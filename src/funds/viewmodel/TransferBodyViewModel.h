#pragma once

#include "app/network/NetworkRequestable.h"

// "transfer": all game-wallet money back to the main wallet ("transfer_to" 0, an empty "amount").
class TransferBodyViewModel : public NetworkRequestable {
public:
    bool showsSuccessToast() const override { return true; }
    bool changesServerState() const override { return true; }

    TransferBodyViewModel() : NetworkRequestable(QStringLiteral("transfer"), false) {
        parameters = {{QStringLiteral("transfer_to"), 0}, {QStringLiteral("amount"), QString()}};
    }
};
