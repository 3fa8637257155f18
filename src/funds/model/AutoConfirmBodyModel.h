/*
 * The online-deposit form of a payment channel, decoded from JSON through the jsonFields table.
 * Each member is read under a key spelled exactly like its name.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// The online-deposit form of a payment channel.
struct AutoConfirmBodyModel {
    QString bankTypeId;
    QString deposit_from;
    // Whole yuan. DepositLimits::of reads these two members by name, and 0 or less means no limit.
    qint64 minDeposit = 0;
    qint64 maxDeposit = 0;
    QString type;
    QString label;
    QString field_name;

    static const QList<kit::JsonField<AutoConfirmBodyModel>> &jsonFields() {
        using M = AutoConfirmBodyModel;
        // A function-local static, built on the first call and then shared by every decode.
        static const QList<kit::JsonField<M>> fields = {
            kit::field("bankTypeId", &M::bankTypeId),
            kit::field("deposit_from", &M::deposit_from),
            kit::field("minDeposit", &M::minDeposit),
            kit::field("maxDeposit", &M::maxDeposit),
            kit::field("type", &M::type),
            kit::field("label", &M::label),
            kit::field("field_name", &M::field_name),
        };
        return fields;
    }
};
