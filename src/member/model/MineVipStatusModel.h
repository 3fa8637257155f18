/*
 * Maps a reply's VIP status onto a struct, one string member per JSON key of the same name,
 * through the shared mapper's field list. Every value is kept as text, including the amounts and
 * the max-level flag, so callers convert them themselves.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// The member's VIP group, level and progress, as the server sent them.
struct MineVipStatusModel {
    QString current_group;
    QString current_level;
    QString current_level_badge;
    QString current_deposit;
    QString required_deposit;
    QString current_bet;
    QString required_bet;
    QString is_at_max_level;

    // The field list is built once, on the first call, and the same list is returned after that.
    static const QList<kit::JsonField<MineVipStatusModel>> &jsonFields() {
        using M = MineVipStatusModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("current_group", &M::current_group),
            kit::field("current_level", &M::current_level),
            kit::field("current_level_badge", &M::current_level_badge),
            kit::field("current_deposit", &M::current_deposit),
            kit::field("required_deposit", &M::required_deposit),
            kit::field("current_bet", &M::current_bet),
            kit::field("required_bet", &M::required_bet),
            kit::field("is_at_max_level", &M::is_at_max_level),
        };
        return fields;
    }
};
