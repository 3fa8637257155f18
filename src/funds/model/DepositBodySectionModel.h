#pragma once

#include "funds/model/DepositBodyModel.h"

// One payment category with its channels.
struct DepositBodySectionModel {
    qint64 id = 0;
    QString title;
    QString paytype; // "auto" or "manual"
    QString icon;    // chosen from the title after decoding
    QList<DepositBodyModel> list;

    static const QList<kit::JsonField<DepositBodySectionModel>> &jsonFields() {
        using M = DepositBodySectionModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("category_id", &M::id),  kit::field("category_text", &M::title),
            kit::field("paytype", &M::paytype), kit::field("icon", &M::icon),
            kit::field("list", &M::list),
        };
        return fields;
    }
    // The image of a category button, by the category's title.
    static QString iconForTitle(const QString &title);
    // What names the category from one load to the next: its id, or its title when the platform sends none.
    QString key() const { return id != 0 ? QString::number(id) : QStringLiteral("title:") + title; }
};
