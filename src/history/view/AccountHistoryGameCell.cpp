/*
 * A game-round row of nine columns, built on the shared base cell.
 */
#include "AccountHistoryGameCell.h"

AccountHistoryGameCell::AccountHistoryGameCell(QWidget *parent)
    : AccountHistoryBaseCell(
          {QStringLiteral("dateLbl"), QStringLiteral("gameNameLbl"), QStringLiteral("betLbl"),
           QStringLiteral("gamePlatformLbl"), QStringLiteral("lossLbl"), QStringLiteral("winLbl"),
           QStringLiteral("resultLbl"), QStringLiteral("roundLbl"), QStringLiteral("detailLbl")},
          parent) {}

// Texts pair by position with the nine label names in the constructor, so realBetAmount fills
// betLbl and resultAmount fills resultLbl.
QStringList AccountHistoryGameCell::columnTexts(const AccountHistoryBodyModel &item) const {
    return {item.date,      item.gameName,     item.realBetAmount, item.gamePlatform, item.lossAmount,
            item.winAmount, item.resultAmount, item.round_no,      item.bet_details};
}
