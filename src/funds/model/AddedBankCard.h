#pragma once

#include "funds/model/BankAccountBodyModel.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Whether a card whose add request ended without a clear answer was added, as the member's cards listed
// before the request and after it tell. Only a card that was not listed before counts, so a number the
// member already had is never taken for an added one. Some platforms list numbers masked
// ("************5678"): such a number matches a card the list gained by its visible digits and the bank, but
// a masked card listed before may be another card of that bank, so only a number listed in full proves the
// member holds the card already.
namespace AddedBankCard {

using Accounts = QList<std::shared_ptr<BankAccountBodyModel>>;

// What the form sent.
struct Sent {
    QString number;
    QString bankTypeId;
};

// A send whose result is unknown, with the member's cards listed just before it.
struct UnknownSend {
    Sent card;
    Accounts before;
};

enum class Verdict {
    Added,         // a card that matches is listed now and was not before
    AlreadyListed, // a card listed before shows the number in full, and no new one matches
    NotAdded,      // no listed card proves either: nothing matches, or only masked cards listed before
};

// What the form does with a card once the member's cards are listed, before sending it.
enum class BeforeSend {
    Send,    // nothing listed proves the member holds the card: the platform judges it
    WasSent, // the form's own earlier send of the card, whose result was unknown, added it
    Held,    // a listed number is the card's in full
};

// The listed account shows the sent number: in full, or masked with at least four visible digits that
// agree and the same bank.
bool shows(const BankAccountBodyModel &account, const Sent &sent);

// The listed account shows the sent number digit for digit, blanks aside.
bool showsInFull(const BankAccountBodyModel &account, const Sent &sent);

// The same card: the same number, grouped or not, at the same bank.
bool isSame(const Sent &one, const Sent &other);

Verdict judge(const Accounts &before, const Accounts &after, const Sent &sent);

BeforeSend beforeSend(const Accounts &listed, const Sent &sent, const std::optional<UnknownSend> &unknown);

} // namespace AddedBankCard
