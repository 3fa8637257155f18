/*
 * Builds deposit limits from whole-yuan numbers and formats them for display.
 */
#include "DepositLimit.h"

DepositLimit::DepositLimit(qint64 yuan) {
    // 0 or a negative number leaves m_amount empty, which means no limit.
    if (yuan > 0)
        m_amount = kit::Money::fromWholeYuan(yuan);
}

QString DepositLimit::text() const {
    return m_amount ? QStringLiteral("¥") + m_amount->text() : QStringLiteral("不限");
}

DepositLimits::DepositLimits(qint64 minimumYuan, qint64 maximumYuan)
    : m_minimum(minimumYuan), m_maximum(maximumYuan) {
    // Example: minimum 500 and maximum 100 drop the maximum, so the text reads "¥500.00-不限".
    if (m_minimum.amount() && !m_maximum.isKeptBy(*m_minimum.amount()))
        m_maximum = DepositLimit();
}

QString DepositLimits::text(QStringView separator) const {
    // With neither side set, the text is a single "不限" rather than "不限-不限".
    if (!m_minimum.amount() && !m_maximum.amount())
        return m_minimum.text();
    return m_minimum.text() + separator + m_maximum.text();
}
