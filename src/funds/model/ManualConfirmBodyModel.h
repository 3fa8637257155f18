/*
 * The receiving account and limits of a manual deposit channel, decoded from JSON through the
 * jsonFields table. Three members are read under keys that differ from their names: accountImage
 * from account_image, secureId from secure_id and exchangeRate from exchange_rate.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// The receiving account and limits of a manual deposit channel.
struct ManualConfirmBodyModel {
    QString account_icon;
    QString accountImage;
    QString account_name;
    QString account_number;
    QString bank;
    QString bankTypeId;
    QString branch;
    // Whole yuan, read by DepositLimits::of together with minDeposit. 0 or less means no limit,
    // and a maximum below the minimum is dropped.
    qint64 maxDeposit = 0;
    qint64 minDeposit = 0;
    QString pay_service;
    QString payment_account_id;
    QString secureId;
    QString title;
    QString exchangeRate;

    static const QList<kit::JsonField<ManualConfirmBodyModel>> &jsonFields() {
        using M = ManualConfirmBodyModel;
        // A function-local static, built once and shared by every decode.
        static const QList<kit::JsonField<M>> fields = {
            kit::field("account_icon", &M::account_icon),
            kit::field("account_image", &M::accountImage),
            kit::field("account_name", &M::account_name),
            kit::field("account_number", &M::account_number),
            kit::field("bank", &M::bank),
            kit::field("bankTypeId", &M::bankTypeId),
            kit::field("branch", &M::branch),
            kit::field("maxDeposit", &M::maxDeposit),
            kit::field("minDeposit", &M::minDeposit),
            kit::field("pay_service", &M::pay_service),
            kit::field("payment_account_id", &M::payment_account_id),
            kit::field("secure_id", &M::secureId),
            kit::field("title", &M::title),
            kit::field("exchange_rate", &M::exchangeRate),
        };
        return fields;
    }
};
