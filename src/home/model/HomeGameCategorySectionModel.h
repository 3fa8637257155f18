#pragma once

#include "home/model/HomeGameCategoryModel.h"

#include <memory>

// One game category with its platforms; shared by reference so the platform grid can keep its position.
struct HomeGameCategorySectionModel {
    QString name;
    QString code;
    QString icon; // the player-site address is put in front after decoding
    QString status;
    QList<std::shared_ptr<HomeGameCategoryModel>> providers;
    double offsetY = 0; // set by the platform grid

    static const QList<kit::JsonField<HomeGameCategorySectionModel>> &jsonFields() {
        using M = HomeGameCategorySectionModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("name", &M::name),           kit::field("code", &M::code),
            kit::field("icon", &M::icon),           kit::field("status", &M::status),
            kit::field("providers", &M::providers), kit::field("offsetY", &M::offsetY),
        };
        return fields;
    }
};
