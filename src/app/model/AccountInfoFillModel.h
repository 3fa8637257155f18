#pragma once

#include "platform/core/JsonMapper.h"

#include <memory>

// One profile-form row; shared by reference between the form, its editor and the profile requests.
struct AccountInfoFillModel {
    QString title;
    QString value;
    bool isDisable = false;
    QString placeholder;
    QString key;
    QString regex;
    bool isPicker = false;

    static const QList<kit::JsonField<AccountInfoFillModel>> &jsonFields() {
        using M = AccountInfoFillModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("title", &M::title),
            kit::field("value", &M::value),
            kit::field("isDisable", &M::isDisable),
            kit::field("placeholder", &M::placeholder),
            kit::field("key", &M::key),
            kit::field("regex", &M::regex),
            kit::field("isPicker", &M::isPicker),
        };
        return fields;
    }
};

// Writes each row's value from the profile member its key names; rows whose member is empty keep theirs.
inline void fillValuesFromProfile(const QList<std::shared_ptr<AccountInfoFillModel>> &items,
                                  const kit::Json &result) {
    for (const auto &item : items) {
        const QString value = result[item->key].string();
        if (!value.isEmpty())
            item->value = value;
    }
}
