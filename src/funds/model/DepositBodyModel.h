/*
 * One payment channel, decoded from JSON through the jsonFields table. The channel's name comes
 * from the key bank_name_local, not from "name".
 */
#pragma once

#include "platform/core/JsonMapper.h"

// One payment channel with its deposit limits in yuan.
struct DepositBodyModel {
    QString bankTypeId;
    QString name;
    // Whole yuan, read by DepositLimits::of, where 0 or less means no limit.
    qint64 maxDeposit = 0;
    qint64 minDeposit = 0;
    QString order;
    QString pay_acc_id;

    static const QList<kit::JsonField<DepositBodyModel>> &jsonFields() {
        using M = DepositBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("bankTypeId", &M::bankTypeId), kit::field("bank_name_local", &M::name),
            kit::field("maxDeposit", &M::maxDeposit), kit::field("minDeposit", &M::minDeposit),
            kit::field("order", &M::order),           kit::field("pay_acc_id", &M::pay_acc_id),
        };
        return fields;
    }
};
