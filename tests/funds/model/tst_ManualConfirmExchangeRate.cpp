// The coin's RMB value: the platform's rate read as a plain decimal, the product exact and rounded once.
#include "funds/model/ManualConfirmExchangeRate.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ManualConfirmExchangeRate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convertsExactlyAndRoundsHalfAwayFromZero_data();
    void convertsExactlyAndRoundsHalfAwayFromZero();
    void onlyPlainDecimalsAreRates_data();
    void onlyPlainDecimalsAreRates();
    void productBeyondMoneyIsNoValue();
};

// The product is exact and rounded once to cents, with halves rounded away from zero. For example,
// 0.125 × 0.04 = 0.005 gives 0.01, while 0.1249 × 0.04 = 0.004996 gives 0.00.
void tst_ManualConfirmExchangeRate::convertsExactlyAndRoundsHalfAwayFromZero_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rmb");
    QTest::newRow("6.9 × 100") << u"6.9"_s << u"100"_s << u"690.00"_s;
    QTest::newRow("7.25 × 3") << u"7.25"_s << u"3"_s << u"21.75"_s;
    QTest::newRow("2 × 1.5") << u"2"_s << u"1.5"_s << u"3.00"_s;
    QTest::newRow("7.12 × 0.01 rounds down") << u"7.12"_s << u"0.01"_s << u"0.07"_s;
    QTest::newRow("a half cent rounds up") << u"0.125"_s << u"0.04"_s << u"0.01"_s;
    QTest::newRow("just under a half cent") << u"0.1249"_s << u"0.04"_s << u"0.00"_s;
    // 7.12 × 99999.99 = 711999.9288, which rounds to 711999.93.
    QTest::newRow("single precision would drift") << u"7.12"_s << u"99999.99"_s << u"711999.93"_s;
    // 7.12345678901234567 × 100000 = 712345.678901…, which rounds to 712345.68.
    QTest::newRow("eighteen rate digits") << u"7.12345678901234567"_s << u"100000"_s << u"712345.68"_s;
    QTest::newRow("rate with leading zeros") << u"007.10"_s << u"10"_s << u"71.00"_s;
}

void tst_ManualConfirmExchangeRate::convertsExactlyAndRoundsHalfAwayFromZero() {
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QString, rmb);
    const std::optional<ManualConfirmExchangeRate> parsed = ManualConfirmExchangeRate::parse(rate);
    QVERIFY(parsed);
    const std::optional<kit::Money> value = kit::Money::parse(amount);
    QVERIFY(value);
    const std::optional<kit::Money> converted = parsed->convert(*value);
    QVERIFY(converted);
    QCOMPARE(converted->text(), rmb);
}

// Rejected inputs are: empty, surrounding spaces, signs, exponents, doubled or leading or trailing
// dots, a full-width digit, a comma, and letters. The nineteen-digit integer is refused, while the
// eighteen-digit rate above is read.
void tst_ManualConfirmExchangeRate::onlyPlainDecimalsAreRates_data() {
    QTest::addColumn<QString>("rate");
    for (const QString &rate :
         {u""_s, u" 7.12"_s, u"7.12 "_s, u"-7"_s, u"+7"_s, u"7e1"_s, u"7..1"_s, u"7.1.2"_s, u".5"_s, u"7."_s,
          u"７"_s, u"7,12"_s, u"abc"_s, u"1234567890123456789"_s})
        QTest::newRow(qPrintable(u"\""_s + rate + u"\""_s)) << rate;
}

void tst_ManualConfirmExchangeRate::onlyPlainDecimalsAreRates() {
    QFETCH(QString, rate);
    QVERIFY(!ManualConfirmExchangeRate::parse(rate));
}

void tst_ManualConfirmExchangeRate::productBeyondMoneyIsNoValue() {
    const std::optional<ManualConfirmExchangeRate> rate = ManualConfirmExchangeRate::parse(u"1000000"_s);
    QVERIFY(rate);
    // 1000000 × (qint64 max / 2) units overflows, so convert returns no value rather than a
    // wrapped amount.
    QVERIFY(!rate->convert(kit::Money::fromUnits(std::numeric_limits<qint64>::max() / 2)));
    // Default-constructed Money converts to 0.00.
    QCOMPARE(rate->convert(kit::Money())->text(), u"0.00"_s);
}

QTEST_GUILESS_MAIN(tst_ManualConfirmExchangeRate)
#include "tst_ManualConfirmExchangeRate.moc"
