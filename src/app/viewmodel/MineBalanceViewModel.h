/*
 * Declares the balance request, always sent with refresh "1". decodeBalance turns its result into
 * a Balance with the main, frozen and sub-wallet amounts.
 */
#pragma once

#include "app/model/MineBalanceSubWalletModel.h"
#include "app/network/NetworkRequestable.h"

// "queryPlayerBalance": the main wallet, the frozen amount and the game wallets with their sum.
class MineBalanceViewModel : public NetworkRequestable {
public:
    struct Balance {
        kit::Money mainAmount;
        // Sum of the amounts of the sub-wallets in subWallets, filled in by decodeBalance.
        kit::Money subAmount;
        QList<MineBalanceSubWalletModel> subWallets;
        kit::Money frozen;
    };

    MineBalanceViewModel() : NetworkRequestable(QStringLiteral("queryPlayerBalance"), true) {}

    Balance modelData;

    RequestOutcome decodeBalance(const kit::Json &result);

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("refresh"), QStringLiteral("1")}}; }
    RequestOutcome handleResult(const kit::Json &result) override { return decodeBalance(result); }
};
