/*
 * Five text fields of the member's last manual deposit, filled from a JSON object through the key
 * table that jsonFields returns; amount and time stay strings as sent.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// The member's last manual deposit and its state.
struct ManualConfirmLastRequestModel {
    QString bank;
    QString amount;
    QString deposit_time;
    // Read from the key secure_id.
    QString secureId;
    QString status;

    static const QList<kit::JsonField<ManualConfirmLastRequestModel>> &jsonFields() {
        using M = ManualConfirmLastRequestModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("bank", &M::bank),
            kit::field("amount", &M::amount),
            kit::field("deposit_time", &M::deposit_time),
            kit::field("secure_id", &M::secureId),
            kit::field("status", &M::status),
        };
        return fields;
    }
};
