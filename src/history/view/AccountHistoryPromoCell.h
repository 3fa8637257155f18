#pragma once

#include "AccountHistoryBaseCell.h"

// A promotion: time, its number, its name, status and bonus.
class AccountHistoryPromoCell : public AccountHistoryBaseCell {
    Q_OBJECT
public:
    explicit AccountHistoryPromoCell(QWidget *parent = nullptr);

protected:
    QStringList columnTexts(const AccountHistoryBodyModel &item) const override;
};
