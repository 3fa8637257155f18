#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace kit {

class Json;

// An amount of money held exactly: whole millionths of a yuan in 64 bits (about ±9.2 trillion yuan), so
// amounts never pass through binary floating point and sums are exact. Display rounds once, half away
// from zero, to two decimals.
class Money {
public:
    static constexpr int decimals = 6;
    static constexpr qint64 unitsPerYuan = 1'000'000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) {
        Money money;
        money.m_units = units;
        return money;
    }

    // Decimal text as written: optional sign, digits with an optional point, an optional exponent
    // ("12", "-3.456", ".5", "1e-07"). Digits below a millionth are dropped toward zero, which leaves the
    // rounding at display exact. Nullopt for other text (blanks, grouping, "inf") and beyond the range.
    static std::optional<Money> parse(QStringView text);
    // Whether the text is an amount as parse() reads it, but one beyond the range ("1e40", "-1e19").
    static bool isBeyondRange(QStringView text);
    // The strict read of an amount a member types or pastes: ASCII digits with at most one "." and at most
    // two digits after it ("100", "99.99", "0.5", "100."), blanks around it ignored. Nothing else is an
    // amount: no sign, blank inside, exponent, grouping, currency or full-width digit. Nullopt for any other
    // text and beyond the range. readTyped() is the same reading with the reason and the text to send.
    static std::optional<Money> fromTyped(QStringView text);
    // The lenient read of a reply member: text as written (blanks around it ignored), a number through its
    // shortest text; anything else, and any value beyond the range, reads as 0.
    static Money fromText(QStringView text);
    static Money fromJson(const Json &json);
    // A whole number of yuan as a server sends a limit; nullopt beyond the range, never a wrapped product.
    static std::optional<Money> fromWholeYuan(qint64 yuan);

    qint64 units() const { return m_units; }
    bool isZero() const { return m_units == 0; }

    // Two decimals, rounded half away from zero, no grouping: "1234567.89", "-0.01", "0.00".
    QString text() const;
    // text() after the fullwidth yuan sign: "￥1234567.89".
    QString displayText() const;
    // Every digit held, without trailing zeros: "3.456", "12", "-0.5".
    QString exactText() const;

    // A sum or difference beyond the range is 0, like a value read beyond it; it never wraps. Totals that
    // must stay right past the range add up in a MoneySum.
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money &operator+=(Money other) { return *this = *this + other; }
    Money &operator-=(Money other) { return *this = *this - other; }

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money, Money) = default;

private:
    qint64 m_units = 0;
};

// An amount as a member typed or pasted it, read once: what it is worth, the text that is sent for it, or
// why it is no amount to send. Whatever judges the text and whatever sends it read this one result, so the
// hint a field shows and the amount that leaves can never disagree.
struct TypedMoney {
    enum class Problem { None, Empty, NotAnAmount, NotWhole, TooManyDecimals, OutOfRange, Zero };

    Problem problem = Problem::Empty;
    // The value for a text of the right shape within the range (zero included).
    std::optional<Money> value;
    // The one standard writing of that value: no blanks, no leading zeros, no trailing point, the decimals
    // as typed ("0100.50" -> "100.50", "100." -> "100", ".5" -> "0.5"); empty without a value.
    QString text;

    // An amount that may be sent: the right shape, within the range and above zero.
    bool isSendable() const { return problem == Problem::None; }
};

// Reads typed text as Money::fromTyped does; `wholeOnly` refuses any point (whole yuan).
TypedMoney readTyped(QStringView text, bool wholeOnly = false);

// A total of many amounts, held in 128 bits so that no part of it overflows: it is exact in any order of
// its parts, and when the whole does not fit a Money it is unknown, never 0 or of the wrong sign.
class MoneySum {
public:
    MoneySum &operator+=(Money part);
    MoneySum &operator-=(Money part);
    // A part whose amount is not known (nullopt) leaves the total unknown, whatever is added after it.
    MoneySum &operator+=(std::optional<Money> part);
    MoneySum &operator-=(std::optional<Money> part);

    // The total; nullopt when it lies beyond the range of a Money or a part of it is unknown.
    std::optional<Money> value() const;
    // Money::text() of the total, "--" when it is unknown.
    QString text() const;

    friend bool operator==(const MoneySum &, const MoneySum &) = default;

private:
    __extension__ __int128 m_units = 0;
    bool m_unknown = false;
};

} // namespace kit
