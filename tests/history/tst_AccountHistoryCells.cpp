/*
 * Checks the account history row cells by building each one the way the table does (resized,
 * shown, given its column widths and then its record) and reading back its labels' texts and
 * geometry. Two helpers turn a bare JSON object into a body model and collect every column label's
 * text in column order, so a test can compare a whole row as one list. The cases cover which
 * record field lands in which column, how a transfer description is split into its two sides, how
 * widths map to column positions, plain text cut to two lines, clearing the record, the empty base
 * row and the totals row with its overflow case.
 */
#include "support/TestEnvironment.h"

#include "history/view/AccountHistoryBaseLabel.h"
#include "history/view/AccountHistoryDepositCell.h"
#include "history/view/AccountHistoryGameCell.h"
#include "history/view/AccountHistoryGameTotalCell.h"
#include "history/view/AccountHistoryTransferCell.h"
#include "history/view/AccountHistoryWithdrawalCell.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Decodes the object through the kit JSON reader, so each test names only the fields it checks and
// leaves the rest out.
AccountHistoryBodyModel record(const QJsonObject &object) {
    return kit::fromJson<AccountHistoryBodyModel>(kit::Json(object));
}

// Reads columnLabel(i) for every index below columnCount(), so the list is in column order; a cell
// with no columns gives an empty list.
QStringList texts(const AccountHistoryBaseCell &cell) {
    QStringList out;
    for (int i = 0; i < cell.columnCount(); ++i)
        out << cell.columnLabel(i)->text();
    return out;
}

// A row as the table hands it out: sized, widths first, then the record.
template <class Cell>
std::unique_ptr<Cell> shownRow(const QList<qreal> &widths, const AccountHistoryBodyModel &item) {
    // The fixed 1000×50 size and show() come before setTitleWidth, so the labels are laid out in a
    // visible widget of known size before the record fills them.
    auto cell = std::make_unique<Cell>();
    cell->resize(1000, 50);
    cell->show();
    cell->setTitleWidth(widths);
    cell->setItem(item);
    return cell;
}

} // namespace

// Qt Test runs each private slot as a test case, and a slot ending in _data supplies the rows that
// its twin reads with QFETCH.
class tst_AccountHistoryCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void depositShowsItsTextsInColumnOrder();
    void transferSides_data();
    void transferSides();
    void columnTakesTheWidthOfItsPosition();
    void fewerWidthsThanColumns();
    void textsAreShownAsPlainTextOnTwoLinesAtMost();
    void noItemKeepsTheTextsShown();
    void baseRowShowsNothing();
    void totalsRowShowsTwoDecimals();
};

// Runs once before the first test, so the shared test environment exists before any cell is built.
void tst_AccountHistoryCells::initTestCase() {
    TestEnvironment::init();
}

// Seven fields go in and six texts come out: the date field (value x) is not shown by a deposit
// row, and the order s, d, p, u, a, n puts secure_id, request_date, pay_type, status, amount and
// notes from left to right.
void tst_AccountHistoryCells::depositShowsItsTextsInColumnOrder() {
    const auto cell =
        shownRow<AccountHistoryDepositCell>({50, 50, 50, 50, 50, 50}, record({{u"secure_id"_s, u"s"_s},
                                                                              {u"request_date"_s, u"d"_s},
                                                                              {u"pay_type"_s, u"p"_s},
                                                                              {u"status"_s, u"u"_s},
                                                                              {u"amount"_s, u"a"_s},
                                                                              {u"notes"_s, u"n"_s},
                                                                              {u"date"_s, u"x"_s}}));
    QCOMPARE(texts(*cell), (QStringList{u"s"_s, u"d"_s, u"p"_s, u"u"_s, u"a"_s, u"n"_s}));
    QCOMPARE(cell->columnLabel(0)->objectName(), u"orderLbl"_s);
}

// Traced through the rows: the description splits at the first 转款到 only, so the rest after it goes
// to the right side; 子钱包 is swapped for the subwallet name only when it is a whole side; a missing
// side, or no separator at all, shows empty; an empty subwallet gives an empty side.
void tst_AccountHistoryCells::transferSides_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("subwallet");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("A to B") << u"A转款到B"_s << u"W"_s << u"A"_s << u"B"_s;
    QTest::newRow("game wallet to B") << u"子钱包转款到B"_s << u"W"_s << u"W"_s << u"B"_s;
    QTest::newRow("A to game wallet") << u"A转款到子钱包"_s << u"W"_s << u"A"_s << u"W"_s;
    QTest::newRow("separator first") << u"转款到B"_s << u"W"_s << QString() << u"B"_s;
    QTest::newRow("separator last") << u"A转款到"_s << u"W"_s << u"A"_s << QString();
    QTest::newRow("two separators") << u"A转款到B转款到C"_s << u"W"_s << u"A"_s << u"B转款到C"_s;
    QTest::newRow("sides only begin or end with the word")
        << u"子钱包A转款到B子钱包"_s << u"W"_s << u"子钱包A"_s << u"B子钱包"_s;
    QTest::newRow("no separator") << u"系统调整"_s << u"W"_s << QString() << QString();
    QTest::newRow("empty game wallet") << u"子钱包转款到主钱包"_s << QString() << QString() << u"主钱包"_s;
    QTest::newRow("game wallet both sides") << u"子钱包转款到子钱包"_s << u"W"_s << u"W"_s << u"W"_s;
}

// The expected row is date, from, to, amount, so the two sides always sit in columns 1 and 2
// between the date and the 9.00 amount.
void tst_AccountHistoryCells::transferSides() {
    QFETCH(QString, description);
    QFETCH(QString, subwallet);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const auto cell =
        shownRow<AccountHistoryTransferCell>({60, 60, 60, 60}, record({{u"request_date"_s, u"d"_s},
                                                                       {u"transaction_type"_s, description},
                                                                       {u"subwallet"_s, subwallet},
                                                                       {u"amount"_s, u"9.00"_s}}));
    QCOMPARE(texts(*cell), (QStringList{u"d"_s, from, to, u"9.00"_s}));
}

// Nine widths for a game row: the loop checks that each label starts at the running sum of the
// widths before it, e.g. label 2 at 70 + 130 = 200 with width 90, and fills the content view's
// height.
void tst_AccountHistoryCells::columnTakesTheWidthOfItsPosition() {
    const QList<qreal> widths{70, 130, 90, 100, 80, 95, 110, 120, 140};
    const auto cell = shownRow<AccountHistoryGameCell>(
        widths, record({{u"request_date"_s, u"d"_s}, {u"game_name"_s, u"g"_s}}));
    QCOMPARE(cell->columnLabel(0)->text(), u"d"_s);
    QCOMPARE(cell->columnLabel(1)->text(), u"g"_s);
    qreal left = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const QRect frame = cell->columnLabel(i)->geometry();
        QCOMPARE(frame.left(), int(left));
        QCOMPARE(frame.width(), int(widths.at(i)));
        QCOMPARE(frame.height(), cell->contentView()->height());
        left += widths.at(i);
    }
    // New widths replace the old ones.
    cell->setTitleWidth({200, 10});
    // After the widths {200, 10}, label 0 is 200 wide and label 1 starts at 200, so nothing of the
    // earlier nine-width layout stays in the first two positions.
    QCOMPARE(cell->columnLabel(0)->width(), 200);
    QCOMPARE(cell->columnLabel(1)->geometry().left(), 200);
}

// Only two widths for a withdrawal row: every column past the list gets width 0, not a default
// width, while the texts still go to their columns, with notes in column 4.
void tst_AccountHistoryCells::fewerWidthsThanColumns() {
    const auto cell = shownRow<AccountHistoryWithdrawalCell>({80, 90}, record({{u"notes"_s, u"n"_s}}));
    QCOMPARE(cell->columnLabel(1)->width(), 90);
    for (int i = 2; i < cell->columnCount(); ++i)
        QCOMPARE(cell->columnLabel(i)->width(), 0);
    QCOMPARE(cell->columnLabel(4)->text(), u"n"_s);
}

// Twelve repeats of the notes overflow an 80-wide label. Markup in secure_id stays literal because
// the label is in plain-text format; shownLines gives the wrapped lines: one for the short order
// id, two for the notes, with an ellipsis ending the last.
void tst_AccountHistoryCells::textsAreShownAsPlainTextOnTwoLinesAtMost() {
    const QString longText = u"很长的备注文字"_s.repeated(12);
    const auto cell = shownRow<AccountHistoryDepositCell>(
        {80, 80, 80, 80, 80, 80}, record({{u"secure_id"_s, u"<b>x</b>"_s}, {u"notes"_s, longText}}));
    AccountHistoryBaseLabel *order = cell->columnLabel(0);
    QCOMPARE(order->textFormat(), Qt::PlainText);
    QCOMPARE(order->text(), u"<b>x</b>"_s);
    QCOMPARE(order->shownLines(), QStringList{u"<b>x</b>"_s});
    AccountHistoryBaseLabel *notes = cell->columnLabel(5);
    QCOMPARE(notes->text(), longText);
    QCOMPARE(notes->shownLines().size(), 2);
    QVERIFY(notes->shownLines().last().endsWith(u"…"_s));
}

// Clearing with nullopt empties item() but leaves the labels holding the last record's texts;
// tx_code sits in column 1.
void tst_AccountHistoryCells::noItemKeepsTheTextsShown() {
    auto cell =
        shownRow<AccountHistoryWithdrawalCell>({50, 50, 50, 50, 50}, record({{u"tx_code"_s, u"W1"_s}}));
    cell->setItem(std::nullopt);
    QVERIFY(!cell->item());
    QCOMPARE(cell->columnLabel(1)->text(), u"W1"_s);
}

// The base cell has no columns, so columnLabel(0) gives null instead of a label, yet the cell
// still keeps the record and the widths it was given.
void tst_AccountHistoryCells::baseRowShowsNothing() {
    auto cell = shownRow<AccountHistoryBaseCell>({50, 50}, record({{u"amount"_s, u"1"_s}}));
    QCOMPARE(cell->columnCount(), 0);
    QVERIFY(!cell->columnLabel(0));
    QCOMPARE(cell->item()->amount, u"1"_s);
    QCOMPARE(cell->titleWidth(), (QList<qreal>{50, 50}));
}

// Built directly rather than through shownRow: six widths from 100 down to 50 make label i 100 −
// 10·i wide. Traced from the expected texts, 30'000'000 units show as 30.00, so a million units
// make 1.00, and the sign is kept for -6.00.
void tst_AccountHistoryCells::totalsRowShowsTwoDecimals() {
    AccountHistoryGameTotalCell cell;
    cell.resize(800, 50);
    cell.show();
    cell.setTitleWidth({100, 90, 80, 70, 60, 50});
    // Each total is an empty MoneySum with one amount added, the same kind of sum the totals model
    // holds.
    const auto sum = [](qint64 units) { return kit::MoneySum() += kit::Money::fromUnits(units); };
    AccountHistoryGameModel row{u"PT电子"_s,    sum(30'000'000), sum(-6'000'000),
                                sum(5'000'000), sum(11'000'000), sum(24'000'000)};
    cell.setItem(row);
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        shown << cell.columnLabel(i)->text();
        QCOMPARE(cell.columnLabel(i)->width(), 100 - 10 * i);
    }
    QCOMPARE(shown, (QStringList{u"PT电子"_s, u"30.00"_s, u"-6.00"_s, u"5.00"_s, u"11.00"_s, u"24.00"_s}));
    // A total beyond what money holds is unknown, not some other amount.
    row.betAmount += kit::Money::fromUnits(std::numeric_limits<qint64>::max());
    // Adding the largest qint64 to a sum of 30.00 leaves the range money holds, and the label
    // shows -- for that column.
    cell.setItem(row);
    QCOMPARE(cell.columnLabel(1)->text(), u"--"_s);
    // As with the other cells, nullopt keeps the texts already shown.
    cell.setItem(std::nullopt);
    QCOMPARE(cell.columnLabel(0)->text(), u"PT电子"_s);
}

// QTEST_MAIN builds the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_AccountHistoryCells)
#include "tst_AccountHistoryCells.moc"
