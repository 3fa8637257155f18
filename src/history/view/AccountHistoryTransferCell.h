#pragma once

#include "AccountHistoryBaseCell.h"

#include <utility>

// A transfer: time, the wallet it left, the wallet it reached, amount. The platform describes the move in
// one text, "<from>转款到<to>", with "子钱包" standing for the record's game wallet.
class AccountHistoryTransferCell : public AccountHistoryBaseCell {
    Q_OBJECT
public:
    explicit AccountHistoryTransferCell(QWidget *parent = nullptr);

    // The from and to sides of a record's description; both empty when it holds no "转款到".
    static std::pair<QString, QString> sides(const AccountHistoryBodyModel &item);

protected:
    QStringList columnTexts(const AccountHistoryBodyModel &item) const override;
};
