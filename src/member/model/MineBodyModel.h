#pragma once

#include "platform/core/JsonMapper.h"

// One entry of the member centre: its title and icon, and the screen it opens by class name (none: the chat
// page).
struct MineBodyModel {
    QString title;
    QString img;
    QString clsName;

    static const QList<kit::JsonField<MineBodyModel>> &jsonFields() {
        using M = MineBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("title", &M::title),
            kit::field("img", &M::img),
            kit::field("clsName", &M::clsName),
        };
        return fields;
    }
};
