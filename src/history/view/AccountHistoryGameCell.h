#pragma once

#include "AccountHistoryBaseCell.h"

// A game round: time, game, real bet, platform, loss, win, the platform's result, round and bet details.
class AccountHistoryGameCell : public AccountHistoryBaseCell {
    Q_OBJECT
public:
    explicit AccountHistoryGameCell(QWidget *parent = nullptr);

protected:
    QStringList columnTexts(const AccountHistoryBodyModel &item) const override;
};
