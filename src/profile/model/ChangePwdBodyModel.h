/*
 * Pairs each JSON key of one password-change result with the member it fills; the list is built
 * once, on the first call, and every later call shares it.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// One game system's result of a password change.
struct ChangePwdBodyModel {
    QString id;
    bool success = false;
    QString systemCode;

    static const QList<kit::JsonField<ChangePwdBodyModel>> &jsonFields() {
        using M = ChangePwdBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("id", &M::id),
            kit::field("success", &M::success),
            kit::field("system_code", &M::systemCode),
        };
        return fields;
    }
};
