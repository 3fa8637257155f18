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
    const QString number = compact(sent.number);
    const QString shown = compact(account.bankAccountNumber);
    if (number.isEmpty() || !isDigits(number))
        return false;
    if (shown == number)
        return true;
    return !sent.bankTypeId.isEmpty() && account.bankTypeId == sent.bankTypeId && maskedShows(shown, number);
}

bool isSame(const Sent &one, const Sent &other) {
    return compact(one.number) == compact(other.number) && one.bankTypeId == other.bankTypeId;
}

Verdict judge(const Accounts &before, const Accounts &after, const Sent &sent) {
    bool listedBefore = false;
    for (const std::shared_ptr<BankAccountBodyModel> &account : after) {
        if (!account || !shows(*account, sent))
            continue;
        if (!wasListed(before, *account))
            return Verdict::Added;
        listedBefore = true;
    }
    return listedBefore ? Verdict::AlreadyListed : Verdict::NotAdded;
}

} // namespace AddedBankCard
