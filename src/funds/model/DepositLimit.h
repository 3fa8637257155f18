#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <optional>

// A channel's deposit limit as the platform sends it, in whole yuan. A limit beyond what a kit::Money holds
// (a number such as 1e20 arrives as the largest integer) is no limit at all.
class DepositLimit {
public:
    explicit DepositLimit(qint64 yuan) : m_amount(kit::Money::fromWholeYuan(yuan)) {}

    // Nullopt: no limit.
    const std::optional<kit::Money> &amount() const { return m_amount; }
    // "¥100.00", or "不限" without a limit.
    QString text() const;

    // As a minimum: whether `amount` reaches it. As a maximum: whether `amount` stays within it. Without a
    // limit both hold.
    bool isReachedBy(kit::Money amount) const { return !m_amount || amount >= *m_amount; }
    bool isKeptBy(kit::Money amount) const { return !m_amount || amount <= *m_amount; }

private:
    std::optional<kit::Money> m_amount;
};
