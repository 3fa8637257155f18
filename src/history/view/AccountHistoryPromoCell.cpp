/*
 * A promotion row of five columns; the label names in the constructor pair by position with the
 * five texts columnTexts returns.
 */
#include "AccountHistoryPromoCell.h"

AccountHistoryPromoCell::AccountHistoryPromoCell(QWidget *parent)
    : AccountHistoryBaseCell({QStringLiteral("dateLbl"), QStringLiteral("idLbl"), QStringLiteral("promoLbl"),
                              QStringLiteral("statusLbl"), QStringLiteral("awardLbl")},
                             parent) {}

QStringList AccountHistoryPromoCell::columnTexts(const AccountHistoryBodyModel &item) const {
    return {item.date, item.id, item.promo_name, item.status, item.bonus_amount};
}
