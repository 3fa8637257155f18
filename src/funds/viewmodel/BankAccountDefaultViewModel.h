#pragma once

#include "app/network/NetworkRequestable.h"

// "setPlayerWithdrawAccountDefault": makes the chosen account the default one.
class BankAccountDefaultViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; } // the platform moves the default mark
    bool showsSuccessToast() const override { return true; }

    BankAccountDefaultViewModel()
        : NetworkRequestable(QStringLiteral("setPlayerWithdrawAccountDefault"), false) {}

    QString bankDetailsId; // the chosen account's playerBankDetailsId

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("bankDetailsId"), bankDetailsId}}; }
};
