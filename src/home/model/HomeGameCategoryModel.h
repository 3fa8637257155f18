#pragma once

#include "platform/core/JsonMapper.h"

// One game platform ("provider") of a game category.
struct HomeGameCategoryModel {
    qint64 id = 0;
    QString name;
    QString icon; // the player-site address is put in front after decoding
    QString status;
    bool isLobby = false;
    QString gameTypes;
    qint64 slotDefaultIdx = 0;

    static const QList<kit::JsonField<HomeGameCategoryModel>> &jsonFields() {
        using M = HomeGameCategoryModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("id", &M::id),
            kit::field("name", &M::name),
            kit::field("icon", &M::icon),
            kit::field("status", &M::status),
            kit::field("game_lobby", &M::isLobby),
            kit::field("game_type", &M::gameTypes),
            kit::field("slotDefaultIdx", &M::slotDefaultIdx),
        };
        return fields;
    }
};
