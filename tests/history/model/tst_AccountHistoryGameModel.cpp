/*
 * Tests AccountHistoryGameModel::totalsOf, which turns history records into one totals row per
 * platform, in the order platforms first appear, plus a grand-total row labelled 总. It also tests
 * amountOf, which reads a text as kit::Money or yields no value. Each row shows result as win
 * minus loss and bet-plus-result as bet plus that result. For example, bets 10 and 20, wins 5 and
 * 0 and losses 3 and 8 give bet 30, result −6, win 5, loss 11 and bet-plus-result 24. An amount
 * that is unknown or out of range shows as "--".
 */
#include "history/model/AccountHistoryGameModel.h"

#include <QTest>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Builds a record with only the platform and the bet, win and loss texts set; every other field
// keeps its default.
AccountHistoryBodyModel game(const QString &platform, const QString &bet, const QString &win,
                             const QString &loss) {
    AccountHistoryBodyModel record;
    record.gamePlatform = platform;
    record.realBetAmount = bet;
    record.winAmount = win;
    record.lossAmount = loss;
    return record;
}

// Platform, bet, result, win, loss and bet-plus-result of a row, as the totals table shows them.
QStringList shown(const AccountHistoryGameModel &row) {
    return {row.gamePlaform,      row.betAmount.text(),  row.resultAmount.text(),
            row.winAmount.text(), row.lossAmount.text(), row.betAndResult.text()};
}

QList<QStringList> shown(const QList<AccountHistoryGameModel> &rows) {
    QList<QStringList> out;
    for (const AccountHistoryGameModel &row : rows)
        out << shown(row);
    return out;
}

} // namespace

class tst_AccountHistoryGameModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRecordsLeaveTheTotalAlone();
    void onePlatformSumsItsRecords();
    void platformsInFirstOccurrenceOrderThenTheTotal();
    void recordTexts_data();
    void recordTexts();
    void sumsAreExact();
    void totalsBeyondTheRange_data();
    void totalsBeyondTheRange();
    void ownResultAndBetTextsAreNotRead();
};

void tst_AccountHistoryGameModel::noRecordsLeaveTheTotalAlone() {
    // With no records there is still one row: the grand total, with every amount at 0.00.
    QCOMPARE(shown(AccountHistoryGameModel::totalsOf({})),
             (QList<QStringList>{{u"总"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}}));
}

// With one platform, its row and the grand total carry the same sums.
void tst_AccountHistoryGameModel::onePlatformSumsItsRecords() {
    const QList<AccountHistoryGameModel> rows = AccountHistoryGameModel::totalsOf(
        {game(u"P"_s, u"10"_s, u"5"_s, u"3"_s), game(u"P"_s, u"20"_s, u"0"_s, u"8"_s)});
    const QStringList amounts{u"30.00"_s, u"-6.00"_s, u"5.00"_s, u"11.00"_s, u"24.00"_s};
    QCOMPARE(shown(rows),
             (QList<QStringList>{QStringList{u"P"_s} + amounts, QStringList{u"总"_s} + amounts}));
}

// An empty platform and one named "总" are ordinary platforms; the grand total still comes last.
void tst_AccountHistoryGameModel::platformsInFirstOccurrenceOrderThenTheTotal() {
    // The second Q record joins the first Q row rather than opening a new one. Q's bet is 1+1=2,
    // win 2, loss 1, result 1 and bet-plus-result 3.
    const QList<AccountHistoryGameModel> rows = AccountHistoryGameModel::totalsOf({
        game(u"Q"_s, u"1"_s, u"2"_s, u"0"_s),
        game(u"P"_s, u"10"_s, u"0"_s, u"4"_s),
        game(QString(), u"3"_s, u"0"_s, u"0"_s),
        game(u"总"_s, u"5"_s, u"1"_s, u"1"_s),
        game(u"Q"_s, u"1"_s, u"0"_s, u"1"_s),
    });
    QCOMPARE(shown(rows), (QList<QStringList>{
                              {u"Q"_s, u"2.00"_s, u"1.00"_s, u"2.00"_s, u"1.00"_s, u"3.00"_s},
                              {u"P"_s, u"10.00"_s, u"-4.00"_s, u"0.00"_s, u"4.00"_s, u"6.00"_s},
                              {QString(), u"3.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"3.00"_s},
                              {u"总"_s, u"5.00"_s, u"0.00"_s, u"1.00"_s, u"1.00"_s, u"5.00"_s},
                              {u"总"_s, u"20.00"_s, u"-3.00"_s, u"3.00"_s, u"6.00"_s, u"17.00"_s},
                          }));
}

// The platform's texts as numbers: sign, digits, point and exponent only; everything else counts 0, but
// an amount beyond the range is unknown, never 0.
void tst_AccountHistoryGameModel::recordTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount");
    // Amounts are shown with two decimals, so "12.5" prints as "12.50".
    QTest::newRow("plain") << u"12.5"_s << u"12.50"_s;
    QTest::newRow("thousands separator") << u"1,000"_s << u"0.00"_s;
    QTest::newRow("leading space") << u" 5"_s << u"0.00"_s;
    QTest::newRow("trailing space") << u"5 "_s << u"0.00"_s;
    QTest::newRow("letters") << u"abc"_s << u"0.00"_s;
    QTest::newRow("empty") << QString() << u"0.00"_s;
    QTest::newRow("minus") << u"-5"_s << u"-5.00"_s;
    QTest::newRow("exponent") << u"1e3"_s << u"1000.00"_s;
    QTest::newRow("nan") << u"nan"_s << u"0.00"_s;
    QTest::newRow("inf") << u"inf"_s << u"0.00"_s;
    QTest::newRow("hexadecimal") << u"0x10"_s << u"0.00"_s;
    // Texts that parse but lie beyond the range on either side give no value and show as "--".
    QTest::newRow("beyond the range") << u"1e40"_s << u"--"_s;
    QTest::newRow("below the range") << u"-9223372036854.775808"_s << u"--"_s;
    // A long run of plain digits that doesn't fit is also unknown.
    QTest::newRow("digits beyond the range") << u"6222020200112233445"_s << u"--"_s;
    QTest::newRow("currency sign") << u"￥5"_s << u"0.00"_s;
}

void tst_AccountHistoryGameModel::recordTexts() {
    QFETCH(QString, text);
    QFETCH(QString, amount);
    const std::optional<kit::Money> read = AccountHistoryGameModel::amountOf(text);
    // The same text is also used as bet and win of a record, so the grand total must show the same
    // amount, "--" included.
    QCOMPARE(read ? read->text() : u"--"_s, amount);
    const QList<AccountHistoryGameModel> rows =
        AccountHistoryGameModel::totalsOf({game(u"P"_s, text, text, u"0"_s)});
    QCOMPARE(rows.last().betAmount.text(), amount);
    QCOMPARE(rows.last().winAmount.text(), amount);
}

// Where a 32-bit float would drift: a large amount keeps its cents, and 300 small ones add up exactly.
void tst_AccountHistoryGameModel::sumsAreExact() {
    // A 32-bit float can't hold 199999.99 exactly, and the total keeps its cents. The 300 × 33.33
    // sums come to 9999.00 for the bet, and 9999.00 + 9999.00 = 19998.00 for bet-plus-result.
    QCOMPARE(AccountHistoryGameModel::totalsOf({game(u"P"_s, u"199999.99"_s, u"0"_s, u"0"_s)})
                 .last()
                 .betAmount.text(),
             u"199999.99"_s);
    QList<AccountHistoryBodyModel> records;
    for (int i = 0; i < 300; ++i)
        records << game(u"P"_s, u"33.33"_s, u"33.33"_s, u"0"_s);
    const AccountHistoryGameModel total = AccountHistoryGameModel::totalsOf(records).last();
    QCOMPARE(total.betAmount.text(), u"9999.00"_s);
    QCOMPARE(total.betAndResult.text(), u"19998.00"_s);
}

// Records near the edge of what money holds: a total is exact whenever it fits, whatever the order of the
// records, and "--" when it does not, never 0.00 or a wrong sign.
void tst_AccountHistoryGameModel::totalsBeyondTheRange_data() {
    QTest::addColumn<QList<QStringList>>("records"); // bet, win, loss
    QTest::addColumn<QStringList>("total");          // bet, result, win, loss, bet+result
    // A single 9e12 fits, but the sum of two does not, as the second row shows.
    const QString big = u"9e12"_s;
    const QString minusBig = u"-9e12"_s;
    // In some orders the running bet sum passes the range after two records. The final 9e12 still
    // fits and is shown exactly in every order, while bet-plus-result at 1.8e13 does not fit.
    QTest::newRow("two past the range, one back")
        << QList<QStringList>{{big, big, u"0"_s}, {big, big, u"0"_s}, {minusBig, minusBig, u"0"_s}}
        << QStringList{u"9000000000000.00"_s, u"9000000000000.00"_s, u"9000000000000.00"_s, u"0.00"_s,
                       u"--"_s};
    QTest::newRow("two past the range") << QList<QStringList>{{big, u"0"_s, u"0"_s}, {big, u"0"_s, u"0"_s}}
                                        << QStringList{u"--"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"--"_s};
    // The result is 9e12 − (−9e12) = 1.8e13, which is out of range, so the result and
    // bet-plus-result are both "--".
    QTest::newRow("a loss below zero makes a result past the range")
        << QList<QStringList>{{u"0"_s, big, minusBig}}
        << QStringList{u"0.00"_s, u"--"_s, u"9000000000000.00"_s, u"-9000000000000.00"_s, u"--"_s};
    // One unknown win leaves the total win, the result and bet-plus-result unknown, while the bet
    // of 10+5=15 and the loss of 2 stay exact.
    QTest::newRow("a win beyond the range leaves its sums unknown, the others exact")
        << QList<QStringList>{{u"10"_s, u"1e40"_s, u"0"_s}, {u"5"_s, u"0"_s, u"2"_s}}
        << QStringList{u"15.00"_s, u"--"_s, u"--"_s, u"2.00"_s, u"--"_s};
    // 1e40 and −1e40 don't cancel to 0.00; once unknown, the bet stays unknown.
    QTest::newRow("a bet beyond the range and its opposite stay unknown")
        << QList<QStringList>{{u"1e40"_s, u"0"_s, u"0"_s}, {u"-1e40"_s, u"0"_s, u"0"_s}}
        << QStringList{u"--"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"--"_s};
    // The result of 1.8e13 is unknown, yet bet-plus-result, −9e12 + 9e12 − (−9e12) = 9e12, fits
    // and is shown. Bet-plus-result is therefore not taken from the shown result.
    QTest::newRow("a result past the range brought back by the bet")
        << QList<QStringList>{{minusBig, big, minusBig}}
        << QStringList{u"-9000000000000.00"_s, u"--"_s, u"9000000000000.00"_s, u"-9000000000000.00"_s,
                       u"9000000000000.00"_s};
}

void tst_AccountHistoryGameModel::totalsBeyondTheRange() {
    QFETCH(QList<QStringList>, records);
    QFETCH(QStringList, total);
    // The indices start sorted at 0 to n−1, so next_permutation visits every order once. Both the
    // platform row and the total must match for each order.
    QList<qsizetype> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    do {
        QList<AccountHistoryBodyModel> games;
        for (const qsizetype at : order)
            games << game(u"P"_s, records.at(at).at(0), records.at(at).at(1), records.at(at).at(2));
        QCOMPARE(shown(AccountHistoryGameModel::totalsOf(games)),
                 (QList<QStringList>{QStringList{u"P"_s} + total, QStringList{u"总"_s} + total}));
    } while (std::next_permutation(order.begin(), order.end()));
}

// The record's own result and bet texts are ignored. The row's result is win minus loss, 7−2=5,
// and its bet comes from realBetAmount, 10.
void tst_AccountHistoryGameModel::ownResultAndBetTextsAreNotRead() {
    AccountHistoryBodyModel record = game(u"P"_s, u"10"_s, u"7"_s, u"2"_s);
    record.resultAmount = u"999"_s;
    record.betAmount = u"888"_s;
    const AccountHistoryGameModel row = AccountHistoryGameModel::totalsOf({record}).first();
    QCOMPARE(row.resultAmount.text(), u"5.00"_s);
    QCOMPARE(row.betAmount.text(), u"10.00"_s);
}

QTEST_APPLESS_MAIN(tst_AccountHistoryGameModel)
#include "tst_AccountHistoryGameModel.moc"
