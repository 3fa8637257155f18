/*
 * Shows a transfer record as four columns: date, source, destination and amount. columnTexts gets
 * the two sides from sides(), and the base cell fills the labels named in the constructor in that
 * same order.
 */
#include "AccountHistoryTransferCell.h"

namespace {
const QString separator = QStringLiteral("转款到");
const QString gameWallet = QStringLiteral("子钱包");
} // namespace

AccountHistoryTransferCell::AccountHistoryTransferCell(QWidget *parent)
    : AccountHistoryBaseCell({QStringLiteral("dateLbl"), QStringLiteral("fromLbl"), QStringLiteral("toLbl"),
                              QStringLiteral("amountLbl")},
                             parent) {}

std::pair<QString, QString> AccountHistoryTransferCell::sides(const AccountHistoryBodyModel &item) {
    const qsizetype at = item.transaction_type.indexOf(separator);
    if (at < 0)
        return {};
    // A side that reads exactly "子钱包" becomes the record's subwallet. For example, "子钱包转款到X"
    // splits after its first three characters into ("子钱包", "X") and gives (subwallet, "X").
    const auto named = [&item](const QString &side) { return side == gameWallet ? item.subwallet : side; };
    return {named(item.transaction_type.left(at)), named(item.transaction_type.mid(at + separator.size()))};
}

QStringList AccountHistoryTransferCell::columnTexts(const AccountHistoryBodyModel &item) const {
    const auto [from, to] = sides(item);
    return {item.date, from, to, item.amount};
}
