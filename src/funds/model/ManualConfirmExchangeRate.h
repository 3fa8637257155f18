#pragma once

#include "platform/core/Money.h"

#include <QStringView>
#include <optional>

// The RMB value of one virtual coin as the platform writes it: a plain decimal ("7.12", "6.9", "7"). The
// converted amount is worked out exactly and rounded once, half away from zero, to the cent.
class ManualConfirmExchangeRate {
public:
    // Nullopt for anything but ASCII digits with at most one point between digits (no sign, blank or
    // exponent), and for more than 18 digits.
    static std::optional<ManualConfirmExchangeRate> parse(QStringView text);

    // amount × rate to the cent; nullopt when the product lies beyond what money can hold.
    std::optional<kit::Money> convert(kit::Money amount) const;

private:
    ManualConfirmExchangeRate(qint64 digits, int scale) : m_digits(digits), m_scale(scale) {}

    qint64 m_digits; // the rate is m_digits / 10^m_scale
    int m_scale;
};
