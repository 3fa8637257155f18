#pragma once

#include "history/model/AccountHistoryBodyModel.h"
#include "platform/core/Money.h"

#include <QList>
#include <QStringList>

// One row of the game totals: a platform's sums over the loaded game records, or the grand total "总". A
// sum is exact whenever it fits a kit::Money, and unknown ("--") when it does not.
struct AccountHistoryGameModel {
    QString gamePlaform;
    kit::MoneySum betAmount;
    kit::MoneySum resultAmount;
    kit::MoneySum winAmount;
    kit::MoneySum lossAmount;
    kit::MoneySum betAndResult;

    // The totals table's column titles, left to right.
    static QStringList columnTitles();
    static QString grandTotalTitle() { return QStringLiteral("总"); }

    // One row per platform in the order the platforms first occur, then the grand total. A platform's
    // result is its wins minus its losses and its bet the sum of the real bets; the records' own result
    // and bet texts are not read.
    static QList<AccountHistoryGameModel> totalsOf(const QList<AccountHistoryBodyModel> &records);

    // The amount of a record's text as the platform writes it: sign, digits, point and exponent, nothing
    // else ("1e3" is 1000). Any other text, blanks and grouping included, counts 0. An amount beyond the
    // range is unknown (nullopt), and so is every total it is part of.
    static std::optional<kit::Money> amountOf(QStringView text);

    friend bool operator==(const AccountHistoryGameModel &, const AccountHistoryGameModel &) = default;
};
