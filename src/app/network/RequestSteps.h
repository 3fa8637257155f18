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

    RequestOutcome handleResult(const kit::Json &result) override {
        std::optional<QList<M>> list = kit::listFromJson<M>(result);
        if (!list)
            return RequestOutcome::unusable();
        for (M &model : *list)
            didDecode(model);
        modelData = *list;
        return succeeded();
    }
};

// The record step: `result` must be an object, mapped into `modelData`.
template <class M> class RecordRequestViewModel : public NetworkRequestable {
public:
    using NetworkRequestable::NetworkRequestable;
    M modelData{};

    RequestOutcome handleResult(const kit::Json &result) override {
        std::optional<M> record = kit::modelFromJson<M>(result);
        if (!record)
            return RequestOutcome::unusable();
        didDecode(*record);
        modelData = *record;
        return succeeded();
    }
};
