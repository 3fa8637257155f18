#pragma once

#include "platform/core/JsonMapper.h"

// One entry of the side menu: its text, its picture among the app's images and its page under the main site.
struct MenuBodyModel {
    QString title;
    QString img;
    QString url;

    static const QList<kit::JsonField<MenuBodyModel>> &jsonFields() {
        using M = MenuBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("title", &M::title),
            kit::field("img", &M::img),
            kit::field("url", &M::url),
        };
        return fields;
    }
};
