#pragma once

#include "platform/core/JsonMapper.h"

// One game platform of the history's platform filter; shared by reference with the picker.
struct SelectPlatformBodyModel {
    QString id;
    QString systemName;
    QString systemCode;
    bool isSelected = false;

    static const QList<kit::JsonField<SelectPlatformBodyModel>> &jsonFields() {
        using M = SelectPlatformBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("id", &M::id),
            kit::field("system_name", &M::systemName),
            kit::field("system_code", &M::systemCode),
            kit::field("isSelected", &M::isSelected),
        };
        return fields;
    }
};
