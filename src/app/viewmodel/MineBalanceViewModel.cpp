#include "MineBalanceViewModel.h"

RequestOutcome MineBalanceViewModel::decodeBalance(const kit::Json &result) {
    // Read from anything else, every amount would be 0: a balance nobody sent.
    if (!result.isObject())
        return RequestOutcome::unusable();
    Balance balance;
    balance.mainAmount = kit::Money::fromJson(result["mainwallet"]);
    balance.frozen = kit::Money::fromJson(result["frozen"]);
    const QJsonObject subwallets = result["subwallets"].object();
    for (auto it = subwallets.constBegin(); it != subwallets.constEnd(); ++it) {
        const kit::Json mapping = result["wallets_mapping"][it.key()];
        // A wallet the mapping does not know is neither listed nor counted.
        if (!mapping.isObject())
            continue;
        QJsonObject wallet = mapping.object();
        wallet.insert(QStringLiteral("amount"), it.value());
        const auto model = kit::fromJson<MineBalanceSubWalletModel>(kit::Json(wallet));
        balance.subWallets.append(model);
        balance.subAmount += model.amount;
    }
    modelData = balance;
    return succeeded();
}
