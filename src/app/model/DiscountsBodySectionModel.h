/*
 * Maps one promotion category from JSON. Its items hold shared pointers, so state the tab writes
 * into a promotion is seen by every holder.
 */
#pragma once

#include "app/model/DiscountsBodyModel.h"

#include <memory>

// One promotion category with its promotions.
struct DiscountsBodySectionModel {
    QString id;
    QString icon;
    QList<std::shared_ptr<DiscountsBodyModel>> items;
    QString name;

    static const QList<kit::JsonField<DiscountsBodySectionModel>> &jsonFields() {
        using M = DiscountsBodySectionModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("id", &M::id),
            kit::field("icon", &M::icon),
            kit::field("items", &M::items),
            kit::field("name", &M::name),
        };
        return fields;
    }
};
