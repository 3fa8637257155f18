/*
 * A deposit row of six columns: the label names given to the base cell and the texts from
 * columnTexts pair up by position, so both lists must keep the same length and order.
 */
#include "AccountHistoryDepositCell.h"

AccountHistoryDepositCell::AccountHistoryDepositCell(QWidget *parent)
    : AccountHistoryBaseCell({QStringLiteral("orderLbl"), QStringLiteral("dateLbl"),
                              QStringLiteral("typeLbl"), QStringLiteral("statusLbl"),
                              QStringLiteral("amountLbl"), QStringLiteral("remakLbl")},
                             parent) {}

QStringList AccountHistoryDepositCell::columnTexts(const AccountHistoryBodyModel &item) const {
    return {item.secure_id, item.date, item.pay_type, item.status, item.amount, item.notes};
}
