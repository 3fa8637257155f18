/*
 * A cashback row whose four named columns show date, platform, original bet and betAmount, left to
 * right.
 */
#include "AccountHistoryCashbackCell.h"

AccountHistoryCashbackCell::AccountHistoryCashbackCell(QWidget *parent)
    : AccountHistoryBaseCell({QStringLiteral("dateLbl"), QStringLiteral("playerLbl"),
                              QStringLiteral("betLbl"), QStringLiteral("awardLbl")},
                             parent) {}

QStringList AccountHistoryCashbackCell::columnTexts(const AccountHistoryBodyModel &item) const {
    // The order here must match the column names given in the constructor.
    return {item.date, item.gamePlatform, item.original_bet_amount, item.betAmount};
}
