// Money read from texts and reply numbers, summed and shown: exact from the reply to the screen.
#include "platform/core/Json.h"
#include "platform/core/Money.h"

#include <QTest>
#include <algorithm>
#include <limits>

using kit::Money;
using namespace Qt::StringLiterals;

class tst_Money : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Money is tested in its three roles: read from free text, read from reply values and typed
    // input, and shown or summed.
    void readFromText_data();
    void readFromText();
    void readFromReply_data();
    void readFromReply();
    void displayRoundsHalfAwayFromZeroOnce_data();
    void displayRoundsHalfAwayFromZeroOnce();
    void sumsAreExact();
    void sumsBeyondTheRangeNeverWrap();
    void totalsAreExactOrUnknown_data();
    void totalsAreExactOrUnknown();
    void wholeYuanProductsAreChecked_data();
    void wholeYuanProductsAreChecked();
    void typedAmounts_data();
    void typedAmounts();
};

void tst_Money::readFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exact"); // empty: not an amount, reads as 0
    QTest::addColumn<bool>("beyondRange");
    // Each row is named by its own text. An empty exact means parse yields nothing and fromText
    // falls back to "0". beyondRange defaults to false, so it is set only for texts that are
    // numbers but too large.
    const auto row = [](const char *text, const char *exact, bool beyondRange = false) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromLatin1(exact) << beyondRange;
    };
    row("12", "12");
    row("-3.456", "-3.456");
    row("+7.10", "7.1");
    row("0.000001", "0.000001");
    row("1234567.89", "1234567.89");
    row(".5", "0.5");
    row("5.", "5");
    row("007.50", "7.5");
    row("1e3", "1000");
    row("1.5E-2", "0.015");
    row("1e-07", "0");            // below a millionth
    // Digits below a millionth are cut off, not rounded: the seventh digit 7 is dropped rather
    // than lifting 6 to 7.
    row("0.1234567", "0.123456"); // digits below a millionth dropped
    // This is 9223372036854775807 millionths, the largest qint64, so it is the largest amount that
    // reads. One more unit on the next row is beyond the range.
    row("9223372036854.775807", "9223372036854.775807");
    row("9223372036854.775808", "", true);
    // The negative limit mirrors the positive one: the smallest qint64 in units is still beyond
    // the range, so parsed amounts stay within plus or minus qint64 max.
    row("-9223372036854.775808", "", true);
    row("6222020200112233445", "", true);
    row("1e21", "", true);
    // From here on, texts are not amounts at all: parse gives nothing, isBeyondRange is false and
    // fromText reads 0.
    row("", "");
    row("-", "");
    row(".", "");
    row("1e", "");
    row("--1", "");
    row("1,000.00", "");
    row("1 000", "");
    row("12abc", "");
    row("0x10", "");
    row("inf", "");
    row("NaN", "");
    row("１２", ""); // fullwidth digits are not what a server sends
    // Long texts are read exactly: the exponent and the digits cancel as written.
    const QString zeros(100'001, u'0');
    // "1" followed by 100001 zeros is 10^100001, and e-100001 brings it back to exactly 1. The
    // digits and the exponent must cancel without ever forming the huge value.
    QTest::newRow("long mantissa, long negative exponent") << u'1' + zeros + u"e-100001" << u"1"_s << false;
    // 0.(100001 zeros)1 is 10^-100002, and e100002 lifts it to exactly 1.
    QTest::newRow("long fraction, long exponent") << u"0." + zeros + u"1e100002" << u"1"_s << false;
    QTest::newRow("trailing zeros") << u"12.5" + zeros << u"12.5"_s << false;
    QTest::newRow("leading zeros") << zeros + u"3.25" << u"3.25"_s << false;
    // The same fraction lifted by e100021 is 10^19, far past the roughly 9.2e12 limit, so it is
    // reported as beyond the range.
    QTest::newRow("long fraction past the range") << u"0." + zeros + u"1e100021" << QString() << true;
    // An exponent too long for any machine integer must still be judged, not wrapped. Positive
    // means beyond the range, negative reads as 0, and a zero mantissa stays 0.
    QTest::newRow("exponent of 25 digits") << u"1e1000000000000000000000000"_s << QString() << true;
    QTest::newRow("negative exponent of 25 digits") << u"1e-1000000000000000000000000"_s << u"0"_s << false;
    QTest::newRow("zero with a huge exponent") << u"0.000e1000000000000000000000000"_s << u"0"_s << false;
}

// Parsing and the range check are tested separately, because a text can fail to parse either by
// being malformed or by being beyond the range.
void tst_Money::readFromText() {
    QFETCH(QString, text);
    QFETCH(QString, exact);
    QFETCH(bool, beyondRange);
    const std::optional<Money> parsed = Money::parse(text);
    QCOMPARE(parsed.has_value(), !exact.isEmpty());
    QCOMPARE(Money::isBeyondRange(text), beyondRange);
    if (parsed)
        QCOMPARE(parsed->exactText(), exact);
    QCOMPARE(Money::fromText(text).exactText(), exact.isEmpty() ? QStringLiteral("0") : exact);
}

// A reply value may be a JSON number or text, and text is trimmed. Anything else, including an
// amount beyond the range, shows as ￥0.00 rather than failing.
void tst_Money::readFromReply_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("shown");
    // As a JSON number, 1234567.89 must still show exactly, with no digit lost on the way to the
    // screen.
    QTest::newRow("number") << QByteArray("1234567.89") << QStringLiteral("￥1234567.89");
    QTest::newRow("integer") << QByteArray("10") << QStringLiteral("￥10.00");
    QTest::newRow("tenth") << QByteArray("0.1") << QStringLiteral("￥0.10");
    QTest::newRow("text") << QByteArray(R"("3.456")") << QStringLiteral("￥3.46");
    QTest::newRow("text with blanks") << QByteArray(R"(" 12.5 ")") << QStringLiteral("￥12.50");
    // Half a cent rounds away from zero, so -0.005 shows as -0.01, not -0.00.
    QTest::newRow("negative text") << QByteArray(R"("-0.005")") << QStringLiteral("￥-0.01");
    QTest::newRow("text that is no number") << QByteArray(R"("12 元")") << QStringLiteral("￥0.00");
    QTest::newRow("empty text") << QByteArray(R"("")") << QStringLiteral("￥0.00");
    QTest::newRow("number beyond the range") << QByteArray("6222020200112233445") << QStringLiteral("￥0.00");
    QTest::newRow("huge number") << QByteArray("1e300") << QStringLiteral("￥0.00");
    QTest::newRow("true") << QByteArray("true") << QStringLiteral("￥0.00");
    QTest::newRow("null") << QByteArray("null") << QStringLiteral("￥0.00");
    QTest::newRow("object") << QByteArray(R"({"amount":5})") << QStringLiteral("￥0.00");
    QTest::newRow("array") << QByteArray("[5]") << QStringLiteral("￥0.00");
}

void tst_Money::readFromReply() {
    QFETCH(QByteArray, value);
    QFETCH(QString, shown);
    // The reply is built by splicing the raw bytes into an object. The absent "missing" key must
    // read as zero as well.
    const kit::Json reply = kit::Json::parse(R"({"mainwallet":)" + value + "}");
    QCOMPARE(Money::fromJson(reply["mainwallet"]).displayText(), shown);
    QCOMPARE(Money::fromJson(reply["missing"]).displayText(), QStringLiteral("￥0.00"));
}

// Rounding to cents happens once, from the exact millionths, with halves going away from zero.
void tst_Money::displayRoundsHalfAwayFromZeroOnce_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char *amount, const char *shown) {
        QTest::newRow(amount) << QString::fromLatin1(amount) << QString::fromUtf8(shown);
    };
    row("0", "￥0.00");
    row("0.005", "￥0.01");
    row("0.004999", "￥0.00");
    // Rounding from a double would give 2.67; rounding the exact units gives 2.68.
    row("2.675", "￥2.68"); // a double holds 2.67499999...
    row("1.005", "￥1.01");
    row("-0.005", "￥-0.01");
    // -0.004 rounds to zero and is shown with no minus sign.
    row("-0.004", "￥0.00");
    row("-1234.565", "￥-1234.57");
    // Rounding carries through every digit: 99.995 becomes 100.00.
    row("99.995", "￥100.00");
    row("1234567.89", "￥1234567.89");
    row("100000000", "￥100000000.00");
    // The largest amount still rounds up to .78 without overflowing during the rounding.
    row("9223372036854.775807", "￥9223372036854.78");
}

void tst_Money::displayRoundsHalfAwayFromZeroOnce() {
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    const std::optional<Money> money = Money::parse(amount);
    QVERIFY(money);
    QCOMPARE(money->displayText(), shown);
    // text() is displayText() without the leading ￥ character.
    QCOMPARE(money->text(), shown.mid(1));
}

// Adding 0.1 a thousand times must equal 100 exactly, which repeated double addition would not
// guarantee.
void tst_Money::sumsAreExact() {
    Money total;
    const Money tenth = Money::fromText(u"0.1");
    for (int i = 0; i < 1000; ++i)
        total += tenth;
    QCOMPARE(total, Money::fromText(u"100"));
    QCOMPARE(total.displayText(), QStringLiteral("￥100.00"));

    // Rounded once at display, not per part: three parts of 0.005 show as 0.02, not 0.03.
    const Money part = Money::fromText(u"0.005");
    // The sum 0.015 rounds once to 0.02; rounding each part first would give 0.01 + 0.01 + 0.01 =
    // 0.03.
    QCOMPARE((part + part + part).displayText(), QStringLiteral("￥0.02"));
    QCOMPARE(Money::fromText(u"1234567.89") - Money::fromText(u"0.89"), Money::fromText(u"1234567"));
    QVERIFY(Money::fromText(u"0.3") > Money::fromText(u"0.29"));
}

void tst_Money::sumsBeyondTheRangeNeverWrap() {
    const Money largest = Money::fromUnits(std::numeric_limits<qint64>::max());
    const Money smallest = Money::fromUnits(-std::numeric_limits<qint64>::max());
    QCOMPARE(largest + Money::fromUnits(1), Money());
    QCOMPARE(smallest - Money::fromUnits(2), Money());
    QCOMPARE(smallest - largest, Money());
    QCOMPARE(largest - Money::fromUnits(1), Money::fromUnits(std::numeric_limits<qint64>::max() - 1));
}

// A total of parts read from the platform: exact whenever the whole fits, in whatever order the parts
// come, and "--" when it does not; never 0.00 or a wrong sign.
void tst_Money::totalsAreExactOrUnknown_data() {
    // A MoneySum shows "--" when its total is unknown. Each row's expected text must hold for
    // every order of its parts.
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("total");
    const QString largest = u"9223372036854.775807"_s;
    QTest::newRow("no parts") << QStringList() << u"0.00"_s;
    // Depending on the order, 9e12 + 9e12 leaves the range partway through, yet the total 9e12
    // fits. The sum must therefore not give up on an intermediate overflow.
    QTest::newRow("two past the range, one back")
        << QStringList{u"9e12"_s, u"9e12"_s, u"-9e12"_s} << u"9000000000000.00"_s;
    QTest::newRow("two past the range") << QStringList{u"9e12"_s, u"9e12"_s} << u"--"_s;
    QTest::newRow("two below the range") << QStringList{u"-9e12"_s, u"-9e12"_s} << u"--"_s;
    QTest::newRow("out and back to nothing")
        << QStringList{u"9e12"_s, u"9e12"_s, u"-9e12"_s, u"-9e12"_s} << u"0.00"_s;
    QTest::newRow("the largest") << QStringList{largest, u"0"_s} << u"9223372036854.78"_s;
    QTest::newRow("a millionth past the largest") << QStringList{largest, u"0.000001"_s} << u"--"_s;
    QTest::newRow("the smallest") << QStringList{u"-" + largest, u"-0.000001"_s} << u"-9223372036854.78"_s;
    QTest::newRow("a millionth below the smallest") << QStringList{u"-" + largest, u"-0.000002"_s} << u"--"_s;
    QTest::newRow("small parts") << QStringList{u"0.1"_s, u"0.2"_s, u"-0.05"_s} << u"0.25"_s;
    // A part that is itself beyond the range is unknown, and so is every total it is in.
    QTest::newRow("a part beyond the range") << QStringList{u"5"_s, u"1e40"_s} << u"--"_s;
    QTest::newRow("a part beyond the range and its opposite")
        << QStringList{u"1e40"_s, u"-1e40"_s, u"1"_s} << u"--"_s;
}

// Beyond-range parts become nullopt here. The list is sorted first, because next_permutation
// visits every order only when it starts from the smallest.
void tst_Money::totalsAreExactOrUnknown() {
    QFETCH(QStringList, parts);
    QFETCH(QString, total);
    QList<std::optional<Money>> amounts;
    for (const QString &part : parts)
        amounts << (Money::isBeyondRange(part) ? std::nullopt : Money::parse(part));
    std::sort(amounts.begin(), amounts.end());
    do {
        kit::MoneySum sum;
        kit::MoneySum negated;
        for (const std::optional<Money> part : amounts) {
            sum += part;
            // Subtracting each negated part must give the same sum. Money() minus a part negates
            // it, and an unknown part stays unknown.
            negated -= part ? std::optional(Money() - *part) : std::nullopt;
        }
        QCOMPARE(sum.text(), total);
        QCOMPARE(negated, sum);
        QCOMPARE(sum.value().has_value(), total != u"--");
    } while (std::next_permutation(amounts.begin(), amounts.end()));
}

// A server's whole-yuan limit times a million: the product is checked, never undefined.
void tst_Money::wholeYuanProductsAreChecked_data() {
    // fromWholeYuan multiplies by a million. 9223372036854 times 10^6 fits under qint64 max, while
    // 9223372036855 times 10^6 does not, so that product is refused.
    QTest::addColumn<qint64>("yuan");
    QTest::addColumn<QString>("amount"); // empty: beyond the range
    QTest::newRow("a plain limit") << qint64(5000) << u"5000.00"_s;
    QTest::newRow("negative") << qint64(-20) << u"-20.00"_s;
    QTest::newRow("the largest that fits") << qint64(9'223'372'036'854) << u"9223372036854.00"_s;
    QTest::newRow("the first that does not") << qint64(9'223'372'036'855) << QString();
    QTest::newRow("below the range") << qint64(-9'223'372'036'855) << QString();
    QTest::newRow("the largest integer") << std::numeric_limits<qint64>::max() << QString();
    QTest::newRow("the smallest integer") << std::numeric_limits<qint64>::min() << QString();
    // What a limit of 1e20 reads as: the integer view saturates, and the product is still refused.
    QTest::newRow("1e20 from a reply") << kit::Json::parse("[1e20]")[0].integer() << QString();
    QTest::newRow("\"1e20\" from a reply") << kit::Json::parse(R"(["1e20"])")[0].integer() << QString();
}

void tst_Money::wholeYuanProductsAreChecked() {
    QFETCH(qint64, yuan);
    QFETCH(QString, amount);
    const std::optional<Money> money = Money::fromWholeYuan(yuan);
    // A refused product is compared as an empty text.
    QCOMPARE(money ? money->text() : QString(), amount);
}

// What a member types or pastes into an amount field: plain digits and cents, nothing a lenient reader would
// turn into some other number.
void tst_Money::typedAmounts_data() {
    // Only plain digits with at most one point and two decimals are taken, and surrounding blanks
    // are trimmed. sent is the text that is passed on.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("sent"); // the one standard writing that leaves for it

    const auto refused = [](const char *name, const QString &typed) {
        QTest::newRow(name) << typed << false << qint64(0) << QString();
    };
    refused("exponent", QStringLiteral("1e3"));
    refused("hexadecimal", QStringLiteral("0x64"));
    refused("infinity", QStringLiteral("inf"));
    refused("blank inside", QStringLiteral("1 00"));
    refused("currency after", QStringLiteral("100元"));
    refused("three decimals", QStringLiteral("1.005"));
    // A sign of either kind is refused, so a typed amount is never negative.
    refused("sign", QStringLiteral("-5"));
    refused("plus sign", QStringLiteral("+5"));
    refused("full-width digits", QStringLiteral("１００"));
    refused("grouping", QStringLiteral("1,000"));
    refused("empty", QString());
    refused("blanks only", QStringLiteral("  "));
    refused("point alone", QStringLiteral("."));
    refused("two points", QStringLiteral("1.2.3"));
    refused("Arabic-Indic digits", QStringLiteral("١٠٠"));
    refused("beyond the range", QStringLiteral("99999999999999999999"));

    const auto taken = [](const char *name, const QString &typed, qint64 units, const QString &sent) {
        QTest::newRow(name) << typed << true << units << sent;
    };
    taken("whole", QStringLiteral("100"), 100'000'000, QStringLiteral("100"));
    taken("cents", QStringLiteral("99.99"), 99'990'000, QStringLiteral("99.99"));
    taken("half", QStringLiteral("0.5"), 500'000, QStringLiteral("0.5"));
    taken("point first", QStringLiteral(".5"), 500'000, QStringLiteral("0.5"));
    // A trailing point is dropped and leading zeros are removed, but written cents are kept:
    // 0100.50 goes as 100.50 and 00.00 as 0.00.
    taken("point at the end", QStringLiteral("100."), 100'000'000, QStringLiteral("100"));
    taken("leading zeros", QStringLiteral("007"), 7'000'000, QStringLiteral("7"));
    taken("leading zeros and cents", QStringLiteral("0100.50"), 100'500'000, QStringLiteral("100.50"));
    taken("blanks around", QStringLiteral(" 200\t\n"), 200'000'000, QStringLiteral("200"));
    taken("zero", QStringLiteral("0"), 0, QStringLiteral("0"));
    taken("zeros", QStringLiteral("00.00"), 0, QStringLiteral("0.00"));
}

// readTyped must agree with fromTyped on the value, and its sent text must read back as the same
// amount.
void tst_Money::typedAmounts() {
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(qint64, units);
    QFETCH(QString, sent);
    const std::optional<kit::Money> amount = kit::Money::fromTyped(typed);
    QCOMPARE(amount.has_value(), taken);
    const kit::TypedMoney read = kit::readTyped(typed);
    QCOMPARE(read.value, amount);
    QCOMPARE(read.text, sent);
    if (taken) {
        QCOMPARE(amount->units(), units);
        // The text sent reads back as the same amount.
        QCOMPARE(kit::Money::fromTyped(read.text), amount);
    }
}

QTEST_MAIN(tst_Money)
#include "tst_Money.moc"
