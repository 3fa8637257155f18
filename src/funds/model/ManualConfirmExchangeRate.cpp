#include "ManualConfirmExchangeRate.h"

#include <limits>

namespace {
constexpr int maxDigits = 18;
constexpr qint64 unitsPerCent = kit::Money::unitsPerYuan / 100;
// Wide enough for the largest amount times the largest rate.
__extension__ typedef __int128 Wide;
} // namespace

std::optional<ManualConfirmExchangeRate> ManualConfirmExchangeRate::parse(QStringView text) {
    qint64 digits = 0;
    int count = 0;
    int scale = -1; // -1 until the point
    for (const QChar c : text) {
        if (c == u'.' && scale < 0 && count > 0) {
            scale = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || ++count > maxDigits)
            return std::nullopt;
        digits = digits * 10 + (c.unicode() - u'0');
        if (scale >= 0)
            ++scale;
    }
    if (count == 0 || scale == 0) // empty, or a point with nothing after it
        return std::nullopt;
    return ManualConfirmExchangeRate(digits, qMax(scale, 0));
}

std::optional<kit::Money> ManualConfirmExchangeRate::convert(kit::Money amount) const {
    // amount.units() / 10^6 × digits / 10^scale yuan, in cents: units × digits / 10^(4 + scale).
    Wide divisor = 1;
    for (int i = 0; i < 4 + m_scale; ++i)
        divisor *= 10;
    const Wide product = Wide(amount.units()) * m_digits;
    const Wide magnitude = product < 0 ? -product : product;
    Wide cents = (magnitude + divisor / 2) / divisor; // half away from zero
    if (product < 0)
        cents = -cents;
    const Wide units = cents * unitsPerCent;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return kit::Money::fromUnits(qint64(units));
}
