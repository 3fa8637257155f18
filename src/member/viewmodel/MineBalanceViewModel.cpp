/*
 * Builds a Balance from the reply. The main and frozen amounts are read directly, and each
 * subwallet is joined by key with its entry in "wallets_mapping".
 */
#include "MineBalanceViewModel.h"

RequestOutcome MineBalanceViewModel::decodeBalance(const kit::Json &result) {
    Balance balance;
    balance.mainAmount = float(result["mainwallet"].number());
    balance.frozen = float(result["frozen"].number());
    const QJsonObject subwallets = result["subwallets"].object();
    for (auto it = subwallets.constBegin(); it != subwallets.constEnd(); ++it) {
        // For example, subwallets {"x": 5} with mapping {"x": {...}} yields that mapping object
        // plus "amount": 5, and adds 5 to subAmount.
        const kit::Json mapping = result["wallets_mapping"][it.key()];
        // A wallet the mapping does not know is neither listed nor counted.
        if (!mapping.isObject())
            continue;
        const float amount = float(kit::Json(it.value()).number());
        QJsonObject wallet = mapping.object();
        wallet.insert(QStringLiteral("amount"), amount);
        balance.subWallets.append(kit::fromJson<MineBalanceSubWalletModel>(kit::Json(wallet)));
        balance.subAmount += amount;
    }
    modelData = balance;
    return succeeded();
}
