#pragma once

#include "app/network/NetworkRequestable.h"
#include "platform/core/JsonMapper.h"

#include <QList>

// The list step: `result` must be an array of objects, mapped in order into `modelData`.
template <class M> class ListRequestViewModel : public NetworkRequestable {
public:
    using NetworkRequestable::NetworkRequestable;
    QList<M> modelData;

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        const std::optional<QList<M>> list = kit::listFromJson<M>(result);
        if (!list)
            return;
        modelData = *list;
        completion(std::nullopt, successFlag());
    }
};

// The record step: `result` must be an object, mapped into `modelData`.
template <class M> class RecordRequestViewModel : public NetworkRequestable {
public:
    using NetworkRequestable::NetworkRequestable;
    M modelData{};

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        const std::optional<M> record = kit::modelFromJson<M>(result);
        if (!record)
            return;
        modelData = *record;
        completion(std::nullopt, successFlag());
    }
};
