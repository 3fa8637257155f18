#pragma once

#include "platform/core/JsonMapper.h"

// A bank type that an account can be added for.
struct BankCardAvailableModel {
    QString bankTypeId;
    QString bankName;
    QString enabled_withdrawal;
    QString enabled_deposit;
    QString bankIcon;

    static const QList<kit::JsonField<BankCardAvailableModel>> &jsonFields() {
        using M = BankCardAvailableModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("bankTypeId", &M::bankTypeId),
            kit::field("bankName", &M::bankName),
            kit::field("enabled_withdrawal", &M::enabled_withdrawal),
            kit::field("enabled_deposit", &M::enabled_deposit),
            kit::field("bankIcon", &M::bankIcon),
        };
        return fields;
    }
    // The platform sends the bank's name in several languages; the Chinese one is kept.
    void didDecode();
};
