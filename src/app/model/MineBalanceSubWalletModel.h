#pragma once

#include "platform/core/JsonMapper.h"

// One game wallet: its balance and what the wallet mapping says about it.
struct MineBalanceSubWalletModel {
    kit::Money amount;
    QString currency;
    QString game;
    QString status;

    static const QList<kit::JsonField<MineBalanceSubWalletModel>> &jsonFields() {
        using M = MineBalanceSubWalletModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("amount", &M::amount),
            kit::field("currency", &M::currency),
            kit::field("game", &M::game),
            kit::field("status", &M::status),
        };
        return fields;
    }
};
