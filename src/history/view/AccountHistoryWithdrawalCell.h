#pragma once

#include "AccountHistoryBaseCell.h"

// A withdrawal: time, transaction code, status, amount and the platform's note.
class AccountHistoryWithdrawalCell : public AccountHistoryBaseCell {
    Q_OBJECT
public:
    explicit AccountHistoryWithdrawalCell(QWidget *parent = nullptr);

protected:
    QStringList columnTexts(const AccountHistoryBodyModel &item) const override;
};
