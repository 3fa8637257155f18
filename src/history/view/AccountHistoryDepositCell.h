#pragma once

#include "AccountHistoryBaseCell.h"

// A deposit: order number, time, way of paying, status, amount and the platform's note.
class AccountHistoryDepositCell : public AccountHistoryBaseCell {
    Q_OBJECT
public:
    explicit AccountHistoryDepositCell(QWidget *parent = nullptr);

protected:
    QStringList columnTexts(const AccountHistoryBodyModel &item) const override;
};
