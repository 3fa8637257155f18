#include "AddedBankCard.h"

#include <algorithm>

namespace AddedBankCard {

namespace {

constexpr qsizetype fewestVisibleDigits = 4;

// Platforms group digits with blanks; only the digits and the mask count.
QString compact(const QString &number) {
    QString text = number;
    text.remove(u' ');
    return text;
}

bool isDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A masked number is visible digits, one run of mask characters, visible digits: "6222********5678".
bool maskedShows(const QString &shown, const QString &number) {
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto maskBegin = std::find_if_not(shown.begin(), shown.end(), isDigit);
    const auto maskEnd = std::find_if(maskBegin, shown.end(), isDigit);
    const QStringView head(shown.begin(), maskBegin);
    const QStringView tail(maskEnd, shown.end());
    const qsizetype visible = head.size() + tail.size();
    return maskBegin != maskEnd && isDigits(tail) && visible >= fewestVisibleDigits &&
           visible < number.size() && number.startsWith(head) && number.endsWith(tail);
}

// The same account on both lists: by the platform's id when both carry one, else as it is shown.
bool sameAccount(const BankAccountBodyModel &one, const BankAccountBodyModel &other) {
    if (!one.playerBankDetailsId.isEmpty() && !other.playerBankDetailsId.isEmpty())
        return one.playerBankDetailsId == other.playerBankDetailsId;
    return one.bankTypeId == other.bankTypeId &&
           compact(one.bankAccountNumber) == compact(other.bankAccountNumber);
}

bool wasListed(const Accounts &before, const BankAccountBodyModel &account) {
    return std::any_of(before.cbegin(), before.cend(),
                       [&account](const auto &listed) { return listed && sameAccount(*listed, account); });
}

} // namespace

bool shows(const BankAccountBodyModel &account, const Sent &sent) {
    if (showsInFull(account, sent))
        return true;
    const QString number = compact(sent.number);
    return isDigits(number) && !sent.bankTypeId.isEmpty() && account.bankTypeId == sent.bankTypeId &&
           maskedShows(compact(account.bankAccountNumber), number);
}

bool showsInFull(const BankAccountBodyModel &account, const Sent &sent) {
    const QString number = compact(sent.number);
    return !number.isEmpty() && isDigits(number) && compact(account.bankAccountNumber) == number;
}

bool isSame(const Sent &one, const Sent &other) {
    return compact(one.number) == compact(other.number) && one.bankTypeId == other.bankTypeId;
}

// A masked card listed before that shows the number may be another card of the bank: it proves nothing.
Verdict judge(const Accounts &before, const Accounts &after, const Sent &sent) {
    bool listedBefore = false;
    for (const std::shared_ptr<BankAccountBodyModel> &account : after) {
        if (!account || !shows(*account, sent))
            continue;
        if (!wasListed(before, *account))
            return Verdict::Added;
        listedBefore = listedBefore || showsInFull(*account, sent);
    }
    return listedBefore ? Verdict::AlreadyListed : Verdict::NotAdded;
}

// The earlier send comes first: the card it added is listed now, and must not read as one held before.
BeforeSend beforeSend(const Accounts &listed, const Sent &sent, const std::optional<UnknownSend> &unknown) {
    if (unknown && isSame(unknown->card, sent) && judge(unknown->before, listed, sent) == Verdict::Added)
        return BeforeSend::WasSent;
    const bool held = std::any_of(listed.cbegin(), listed.cend(), [&sent](const auto &account) {
        return account && showsInFull(*account, sent);
    });
    return held ? BeforeSend::Held : BeforeSend::Send;
}

} // namespace AddedBankCard
