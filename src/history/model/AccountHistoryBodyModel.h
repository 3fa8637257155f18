/*
 * A game-history record decoded from JSON through a static field table, with every field kept as
 * text, plus a derived key that names the record whatever its type. The table maps each wire key
 * to a member, and key() reads four of those members in a fixed order of preference.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// One history record; eight fields read keys other than their own names.
struct AccountHistoryBodyModel {
    QString pay_bank;
    QString pay_date;
    QString pay_type;
    QString player_notes;
    QString secure_id;
    QString status;
    QString date;
    QString betAmount;
    QString gamePlatform;
    QString amount;
    QString notes;
    QString original_bet_amount;
    QString tx_code;
    QString transaction_type;
    QString subwallet;
    QString id;
    QString promo_name;
    QString bonus_amount;
    QString gameName;
    QString lossAmount;
    QString winAmount;
    QString resultAmount;
    QString round_no;
    QString bet_details;
    QString realBetAmount;

    // The record's own id, whichever its type sends (a deposit's or withdrawal's order, a transfer's code, a
    // promotion's id, a game round on its platform); empty when it sends none.
    QString key() const {
        // secure_id outranks every other id, so a record that carries both secure_id and tx_code
        // is keyed by secure_id.
        if (!secure_id.isEmpty())
            return secure_id;
        if (!tx_code.isEmpty())
            return tx_code;
        if (!id.isEmpty())
            return id;
        // The platform is prefixed so that the same round number on two platforms gives two keys.
        // Platform "P1" with round "77" gives "P1/77", and an empty platform with round "77" gives
        // "/77".
        return round_no.isEmpty() ? QString() : gamePlatform + u'/' + round_no;
    }

    static const QList<kit::JsonField<AccountHistoryBodyModel>> &jsonFields() {
        using M = AccountHistoryBodyModel;
        // Built once on the first call and shared by every decode afterwards. The returned
        // reference stays valid for the rest of the program, and its order follows the member
        // order.
        static const QList<kit::JsonField<M>> fields = {
            kit::field("pay_bank", &M::pay_bank),
            kit::field("pay_date", &M::pay_date),
            kit::field("pay_type", &M::pay_type),
            kit::field("player_notes", &M::player_notes),
            kit::field("secure_id", &M::secure_id),
            kit::field("status", &M::status),
            kit::field("request_date", &M::date),
            kit::field("bet_amount", &M::betAmount),
            kit::field("game_platform", &M::gamePlatform),
            kit::field("amount", &M::amount),
            kit::field("notes", &M::notes),
            kit::field("original_bet_amount", &M::original_bet_amount),
            kit::field("tx_code", &M::tx_code),
            kit::field("transaction_type", &M::transaction_type),
            kit::field("subwallet", &M::subwallet),
            kit::field("id", &M::id),
            kit::field("promo_name", &M::promo_name),
            kit::field("bonus_amount", &M::bonus_amount),
            kit::field("game_name", &M::gameName),
            kit::field("loss_amount", &M::lossAmount),
            kit::field("win_amount", &M::winAmount),
            kit::field("result_amount", &M::resultAmount),
            kit::field("round_no", &M::round_no),
            kit::field("bet_details", &M::bet_details),
            kit::field("real_bet_amount", &M::realBetAmount),
        };
        return fields;
    }
};
