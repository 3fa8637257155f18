#pragma once

#include "platform/core/JsonMapper.h"

// One row of the safety page. The page marks rows verified or untappable in place, and the cells show the
// same objects.
struct SafeSetBodyModel {
    QString title; // also the title of the screen the row opens
    QString subTitle;
    bool isVerified = false;
    bool isEnabled = true;
    QString clsName;

    static const QList<kit::JsonField<SafeSetBodyModel>> &jsonFields() {
        using M = SafeSetBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("title", &M::title),           kit::field("subTitle", &M::subTitle),
            kit::field("isVerified", &M::isVerified), kit::field("isEnabled", &M::isEnabled),
            kit::field("clsName", &M::clsName),
        };
        return fields;
    }
};
