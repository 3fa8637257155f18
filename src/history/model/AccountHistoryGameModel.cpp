/*
 * Folds game records into one row per platform plus a grand total. Each record's real bet, win and
 * loss texts are parsed into money and added to MoneySum fields, so exact sums and unknown sums
 * both carry through to the rows.
 */
#include "AccountHistoryGameModel.h"

#include <QHash>

namespace {
// Part by part, so that no difference of two amounts is taken where it could leave the range.
void add(AccountHistoryGameModel &row, std::optional<kit::Money> bet, std::optional<kit::Money> win,
         std::optional<kit::Money> loss) {
    row.betAmount += bet;
    row.resultAmount += win;
    row.resultAmount -= loss;
    row.winAmount += win;
    row.lossAmount += loss;
    // betAndResult is built from its three parts rather than from betAmount plus resultAmount. For
    // example, bet 100, win 30 and loss 10 give 100 + 30 − 10 = 120.
    row.betAndResult += bet;
    row.betAndResult += win;
    row.betAndResult -= loss;
}
} // namespace

QStringList AccountHistoryGameModel::columnTitles() {
    return {QStringLiteral("游戏平台"), QStringLiteral("投注额"), QStringLiteral("结果"),
            QStringLiteral("赢"),       QStringLiteral("输"),     QStringLiteral("投注+结果")};
}

std::optional<kit::Money> AccountHistoryGameModel::amountOf(QStringView text) {
    if (const std::optional<kit::Money> amount = kit::Money::parse(text))
        return amount;
    // A parse failure counts as 0 unless the text failed for being out of range. So "abc" gives 0,
    // while a number too large for kit::Money gives nullopt.
    return kit::Money::isBeyondRange(text) ? std::nullopt : std::optional(kit::Money());
}

QList<AccountHistoryGameModel>
AccountHistoryGameModel::totalsOf(const QList<AccountHistoryBodyModel> &records) {
    QList<AccountHistoryGameModel> rows;
    QHash<QString, qsizetype> rowOfPlatform;
    AccountHistoryGameModel total{grandTotalTitle()};
    for (const AccountHistoryBodyModel &record : records) {
        const std::optional<kit::Money> bet = amountOf(record.realBetAmount);
        const std::optional<kit::Money> win = amountOf(record.winAmount);
        const std::optional<kit::Money> loss = amountOf(record.lossAmount);
        auto found = rowOfPlatform.constFind(record.gamePlatform);
        if (found == rowOfPlatform.constEnd()) {
            // The index is taken before the append, so it is always the new row's position. An
            // empty platform text forms a group of its own.
            found = rowOfPlatform.insert(record.gamePlatform, rows.size());
            rows.append(AccountHistoryGameModel{record.gamePlatform});
        }
        add(rows[*found], bet, win, loss);
        add(total, bet, win, loss);
    }
    // The total always goes last, so an empty record list still yields one "总" row with every sum
    // at zero.
    rows.append(total);
    return rows;
}
