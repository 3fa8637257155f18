/*
 * Shows a withdrawal record as five columns: columnTexts returns date, tx_code, status, amount and
 * notes, in the same order as the label names given to the base cell.
 */
#include "AccountHistoryWithdrawalCell.h"

AccountHistoryWithdrawalCell::AccountHistoryWithdrawalCell(QWidget *parent)
    : AccountHistoryBaseCell({QStringLiteral("dateLbl"), QStringLiteral("codeLbl"),
                              QStringLiteral("statusLbl"), QStringLiteral("amountLbl"),
                              QStringLiteral("remakLbl")},
                             parent) {}

QStringList AccountHistoryWithdrawalCell::columnTexts(const AccountHistoryBodyModel &item) const {
    return {item.date, item.tx_code, item.status, item.amount, item.notes};
}
