#pragma once

#include "app/network/NetworkRequestable.h"
#include "platform/core/JsonMapper.h"

#include <QList>
#include <memory>

// Models that finish themselves after mapping (absolute addresses, localized names) say so with didDecode().
template <class M> void didDecode(M &model) {
    if constexpr (requires { model.didDecode(); })
        model.didDecode();
}
template <class M> void didDecode(std::shared_ptr<M> &model) {
    didDecode(*model);
}

// The list step: `result` must be an array of objects, mapped in order into `modelData`.
template <class M> class ListRequestViewModel : public NetworkRequestable {
public:
    using NetworkRequestable::NetworkRequestable;
    QList<M> modelData;

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        std::optional<QList<M>> list = kit::listFromJson<M>(result);
        if (!list)
            return;
        for (M &model : *list)
            didDecode(model);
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
        std::optional<M> record = kit::modelFromJson<M>(result);
        if (!record)
            return;
        didDecode(*record);
        modelData = *record;
        completion(std::nullopt, successFlag());
    }
};
