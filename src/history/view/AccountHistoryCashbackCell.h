#pragma once

#include "AccountHistoryBaseCell.h"

// A cashback payment: time, platform, the bets it was paid on and the amount paid.
class AccountHistoryCashbackCell : public AccountHistoryBaseCell {
    Q_OBJECT
public:
    explicit AccountHistoryCashbackCell(QWidget *parent = nullptr);

protected:
    QStringList columnTexts(const AccountHistoryBodyModel &item) const override;
};
