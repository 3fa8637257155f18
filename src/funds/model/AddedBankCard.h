#pragma once

#include "funds/model/BankAccountBodyModel.h"

#include <QList>
#include <QString>
#include <memory>

// Whether a card whose add request ended without a clear answer was added, as the member's cards listed
// before the request and after it tell. Only a card that was not listed before counts, so a number the
// member already had is never taken for an added one. Some platforms list numbers masked
// ("************5678"): such a number matches by its visible digits and the bank.
namespace AddedBankCard {

using Accounts = QList<std::shared_ptr<BankAccountBodyModel>>;

// What the form sent.
struct Sent {
    QString number;
    QString bankTypeId;
};

enum class Verdict {
    Added,         // a card that matches is listed now and was not before
    AlreadyListed, // only cards that were listed before match
    NotAdded,      // no listed card matches
};

// The listed account shows the sent number: in full, or masked with at least four visible digits that
// agree and the same bank.
bool shows(const BankAccountBodyModel &account, const Sent &sent);

// The same card: the same number, grouped or not, at the same bank.
bool isSame(const Sent &one, const Sent &other);

Verdict judge(const Accounts &before, const Accounts &after, const Sent &sent);

} // namespace AddedBankCard
