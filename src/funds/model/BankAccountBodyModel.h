#pragma once

#include "platform/core/JsonMapper.h"

// One bound bank account; shared by reference because the card views write backIcon into it.
struct BankAccountBodyModel {
    QString playerBankDetailsId;
    QString bankTypeId;
    QString bankAccountFullName;
    QString bankAccountNumber;
    QString city;
    QString province;
    QString branch;
    bool isDefault = false;
    QString dwBank;
    QString bankName;
    QString backIcon;

    static const QList<kit::JsonField<BankAccountBodyModel>> &jsonFields() {
        using M = BankAccountBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("playerBankDetailsId", &M::playerBankDetailsId),
            kit::field("bankTypeId", &M::bankTypeId),
            kit::field("bankAccountFullName", &M::bankAccountFullName),
            kit::field("bankAccountNumber", &M::bankAccountNumber),
            kit::field("city", &M::city),
            kit::field("province", &M::province),
            kit::field("branch", &M::branch),
            kit::field("isDefault", &M::isDefault),
            kit::field("dwBank", &M::dwBank),
            kit::field("bankName", &M::bankName),
            kit::field("backIcon", &M::backIcon),
        };
        return fields;
    }
    // The platform sends the bank's name in several languages; the Chinese one is kept.
    void didDecode();
    // How the member knows the card: its bank and the last four digits of its number.
    QString shownName() const {
        return QStringLiteral("%1 尾号%2").arg(bankName, bankAccountNumber.right(4));
    }
    // The same account at the platform, also when a reload brought it as a new record.
    bool isSameAccount(const BankAccountBodyModel &other) const {
        return this == &other ||
               (!playerBankDetailsId.isEmpty() && playerBankDetailsId == other.playerBankDetailsId);
    }
};
