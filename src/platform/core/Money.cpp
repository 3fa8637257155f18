/*
 * Converts decimal text to and from whole millionths of a yuan without floating point. parse
 * strips the sign, and readDecimal splits the rest into digits, the count before the point and an
 * exponent. unitsOf shifts those digits by the exponent into a 64-bit count and refuses one that
 * does not fit. readTyped applies stricter rules for typed input before passing the text to parse,
 * and the output methods work on the magnitude. MoneySum adds parts in 128 bits and checks the
 * range only when the total is read.
 */
#include "Money.h"

#include "Json.h"

#include <QtNumeric>
#include <algorithm>
#include <limits>

namespace kit {
namespace {
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Clamp for a read exponent: far above any text length, yet small enough that the kept count in
// unitsOf cannot overflow.
constexpr qint64 exponentBound = 1'000'000'000'000'000;
// Digits above the millionth that 64 bits can hold.
constexpr qint64 maxKeptDigits = 19;

// The parts of a decimal text: its digits without the point, how many of them stand before the point, and
// the exponent. Nullopt unless the whole text is one such number.
struct Decimal {
    QString digits;
    qint64 wholeDigits = 0;
    qint64 exponent = 0;
};

// Reads an optional sign and at least one digit; a lone sign, an empty text or any other character
// gives nullopt.
std::optional<qint64> readExponent(QStringView text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    // Held exactly up to far beyond the length of any text, so that an exponent and a long mantissa
    // cancel exactly; past that bound the value is out of range or zero either way.
    qint64 exponent = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        exponent = qMin<qint64>(exponent * 10 + text[i].digitValue(), exponentBound);
    }
    return negative ? -exponent : exponent;
}

// Example: "3.456e2" gives digits "3456", wholeDigits 1 and exponent 2. A second point ends the
// loop and then fails the e/E check, and a text with no digit, such as ".", is refused.
std::optional<Decimal> readDecimal(QStringView text) {
    Decimal decimal;
    bool point = false;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            decimal.digits.append(c);
            if (!point)
                ++decimal.wholeDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (decimal.digits.isEmpty())
        return std::nullopt;
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        const std::optional<qint64> exponent = readExponent(text.mid(i + 1));
        if (!exponent)
            return std::nullopt;
        decimal.exponent = *exponent;
    }
    return decimal;
}

// The magnitude in millionths, digits below a millionth dropped; nullopt beyond 64 bits.
std::optional<qint64> unitsOf(const Decimal &decimal) {
    qsizetype first = 0;
    while (first < decimal.digits.size() && decimal.digits[first] == u'0')
        ++first;
    if (first == decimal.digits.size())
        return 0;
    // Digits that stand above the millionth: everything before the point, moved by the exponent, plus six.
    // The first of them is not 0, so more than 64 bits hold is beyond the range whatever follows.
    const qint64 kept = decimal.wholeDigits - first + decimal.exponent + Money::decimals;
    if (kept > maxKeptDigits)
        return std::nullopt;
    // Example: "0.0000125" has digits "00000125", first 5 and wholeDigits 1, so kept = 1 - 5 + 0 +
    // 6 = 2 and units = 12. For "1e-07" kept is 0, so the result is 0. A kept of 19 may still
    // exceed the range, which the overflow checks catch.
    qint64 units = 0;
    for (qint64 k = 0; k < kept; ++k) {
        const qsizetype at = first + k;
        // Places past the written digits are zeros supplied by a positive exponent: "5e3" gives
        // kept 10 and 5000000000 units.
        const int digit = at < decimal.digits.size() ? decimal.digits[at].digitValue() : 0;
        if (qMulOverflow(units, qint64(10), &units) || qAddOverflow(units, qint64(digit), &units))
            return std::nullopt;
    }
    return units;
}

QString twoDigits(quint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Negating in unsigned arithmetic gives the right magnitude even for the minimum qint64, whose
// signed negation would overflow.
quint64 magnitude(qint64 units) {
    return units < 0 ? 0 - quint64(units) : quint64(units);
}
} // namespace

// The sign is taken off before readDecimal, so only one leading sign is allowed. The magnitude
// never exceeds the qint64 maximum, so negating it cannot overflow.
std::optional<Money> Money::parse(QStringView text) {
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        text = text.mid(1);
    const std::optional<Decimal> decimal = readDecimal(text);
    if (!decimal)
        return std::nullopt;
    const std::optional<qint64> units = unitsOf(*decimal);
    if (!units)
        return std::nullopt;
    return fromUnits(negative ? -*units : *units);
}

bool Money::isBeyondRange(QStringView text) {
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        text = text.mid(1);
    const std::optional<Decimal> decimal = readDecimal(text);
    return decimal && !unitsOf(*decimal);
}

Money Money::fromText(QStringView text) {
    return parse(text.trimmed()).value_or(Money());
}

// A text member is read as written. Otherwise numberText gives a number's digits, or empty text
// for any other kind, which parse refuses, so the result is 0.
Money Money::fromJson(const Json &json) {
    if (const std::optional<QString> text = json.stringValue())
        return fromText(*text);
    return fromText(json.numberText());
}

std::optional<Money> Money::fromWholeYuan(qint64 yuan) {
    qint64 units = 0;
    if (qMulOverflow(yuan, unitsPerYuan, &units))
        return std::nullopt;
    return fromUnits(units);
}

QString Money::text() const {
    const quint64 units = magnitude(m_units);
    // Rounds the magnitude to cents, half away from zero. 12345 units leave 2345 below a cent and
    // give 1 cent, while -5000 units round up to 1 cent and read "-0.01".
    const quint64 cents = units / 10'000 + (units % 10'000 >= 5'000 ? 1 : 0);
    const QString sign = m_units < 0 && cents != 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(cents / 100) + u'.' + twoDigits(cents % 100);
}

QString Money::displayText() const {
    return QStringLiteral("￥") + text();
}

QString Money::exactText() const {
    const quint64 units = magnitude(m_units);
    QString text = (m_units < 0 ? QStringLiteral("-") : QString()) + QString::number(units / unitsPerYuan);
    // The fraction is padded to six digits before trailing zeros are dropped: 3456000 units give
    // "3" and "456000", so "3.456".
    QString fraction = QStringLiteral("%1").arg(units % unitsPerYuan, decimals, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? text : text + u'.' + fraction;
}

Money Money::operator+(Money other) const {
    qint64 sum = 0;
    return qAddOverflow(m_units, other.m_units, &sum) ? Money() : fromUnits(sum);
}

Money Money::operator-(Money other) const {
    qint64 difference = 0;
    return qSubOverflow(m_units, other.m_units, &difference) ? Money() : fromUnits(difference);
}

MoneySum &MoneySum::operator+=(Money part) {
    m_units += part.units();
    return *this;
}

MoneySum &MoneySum::operator-=(Money part) {
    m_units -= part.units();
    return *this;
}

MoneySum &MoneySum::operator+=(std::optional<Money> part) {
    if (part)
        return *this += *part;
    m_unknown = true;
    return *this;
}

MoneySum &MoneySum::operator-=(std::optional<Money> part) {
    if (part)
        return *this -= *part;
    m_unknown = true;
    return *this;
}

std::optional<Money> MoneySum::value() const {
    if (m_unknown || m_units > std::numeric_limits<qint64>::max() ||
        m_units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money::fromUnits(qint64(m_units));
}

QString MoneySum::text() const {
    const std::optional<Money> total = value();
    return total ? total->text() : QStringLiteral("--");
}

std::optional<Money> Money::fromTyped(QStringView text) {
    return readTyped(text).value;
}

namespace {
// "007" -> "7", "" -> "0": the whole part of a typed amount as it is written back.
QStringView wholePartOf(QStringView digits) {
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.mid(1);
    return digits;
}
} // namespace

// Example: " 0100.50 " trims to "0100.50", with whole "0100" and decimals "50", giving 100500000
// units and the text "100.50". In "1.2.3", "2.3" lands in decimals and fails the digit check.
TypedMoney readTyped(QStringView text, bool wholeOnly) {
    using Problem = TypedMoney::Problem;
    const QStringView typed = text.trimmed();
    TypedMoney read;
    if (typed.isEmpty())
        return read;
    const qsizetype point = typed.indexOf(u'.');
    const QStringView whole = point < 0 ? typed : typed.left(point);
    const QStringView decimals = point < 0 ? QStringView() : typed.mid(point + 1);
    const auto allDigits = [](QStringView part) { return std::all_of(part.begin(), part.end(), isDigit); };
    read.problem = Problem::NotAnAmount;
    if (!allDigits(whole) || !allDigits(decimals) || whole.size() + decimals.size() == 0)
        return read;
    if (wholeOnly && point >= 0) {
        read.problem = Problem::NotWhole;
        return read;
    }
    if (decimals.size() > 2) {
        read.problem = Problem::TooManyDecimals;
        return read;
    }
    // The shape checks leave no sign or exponent, so parse can fail here only on range.
    read.value = Money::parse(typed);
    if (!read.value) {
        read.problem = Problem::OutOfRange;
        return read;
    }
    read.text = (whole.isEmpty() ? QStringLiteral("0") : wholePartOf(whole).toString()) +
                (decimals.isEmpty() ? QString() : u'.' + decimals.toString());
    // Zero keeps its value and text but is not sendable.
    read.problem = read.value->isZero() ? Problem::Zero : Problem::None;
    return read;
}

} // namespace kit
