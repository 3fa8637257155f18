#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <QStringView>
#include <optional>

// A channel's deposit limit as the platform sends it, in whole yuan. A limit not above zero is one the
// platform did not set (a missing or empty member reads as 0), and a limit beyond what a kit::Money holds (a
// number such as 1e20 arrives as the largest integer) is none either.
class DepositLimit {
public:
    // No limit.
    DepositLimit() = default;
    explicit DepositLimit(qint64 yuan);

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

// A channel's two limits, read together: a maximum below the minimum would refuse every amount, so it is
// taken for one the platform did not set.
class DepositLimits {
public:
    DepositLimits(qint64 minimumYuan, qint64 maximumYuan);
    // The limits of a channel, its form or its receiving account, which all name them alike.
    template <class Channel> static DepositLimits of(const Channel &channel) {
        return DepositLimits(channel.minDeposit, channel.maxDeposit);
    }

    const DepositLimit &minimum() const { return m_minimum; }
    const DepositLimit &maximum() const { return m_maximum; }
    // "¥100.00-¥5000.00" with "-" between, "不限" on a side without a limit, and "不限" alone when neither
    // side has one.
    QString text(QStringView separator) const;

private:
    DepositLimit m_minimum;
    DepositLimit m_maximum;
};
