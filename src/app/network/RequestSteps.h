#pragma once

#include "app/network/NetworkRequestable.h"
#include "platform/core/JsonMapper.h"

#include <QList>
#include <any>
#include <functional>
#include <memory>

// Models that finish themselves after mapping (absolute addresses, localized names) say so with didDecode().
template <class M> void didDecode(M &model) {
    if constexpr (requires { model.didDecode(); })
        model.didDecode();
}
template <class M> void didDecode(std::shared_ptr<M> &model) {
    didDecode(*model);
}

// The list step: `result` (or its member `listMember`, when one is named) must be an array of objects,
// mapped in order into `modelData`; anything else leaves `modelData` as it was.
template <class M> class ListRequestViewModel : public NetworkRequestable {
public:
    ListRequestViewModel(const QString &relativeURL, bool successFlag, const QString &listMember = {})
        : NetworkRequestable(relativeURL, successFlag), m_listMember(listMember) {}

    QList<M> modelData;

    RequestOutcome handleResult(const kit::Json &result) override {
        return keep(decodeList(result, m_listMember, listStep()));
    }

protected:
    using ListStep = std::function<void(QList<M> &list)>;

    // What a view model does to the whole list before it is kept (its order, fields made from others).
    virtual void didDecodeList(QList<M> &list) { Q_UNUSED(list); }
    // Whether the mapping is done on a worker thread, for lists that can be long. Such a view model gives
    // its list step in offThreadListStep() instead of didDecodeList().
    virtual bool decodesOffUiThread() const { return false; }
    // The list step of a list mapped on a worker, made when the request is sent: it holds copies of what it
    // needs and touches nothing else, since the screen goes on using the view model meanwhile.
    virtual ListStep offThreadListStep() const { return {}; }

    std::function<std::any(const kit::Json &result)> resultDecoder() override {
        if (!decodesOffUiThread())
            return {};
        return [listMember = m_listMember, step = offThreadListStep()](const kit::Json &result) {
            return std::any(decodeList(result, listMember, step));
        };
    }
    RequestOutcome keepDecoded(const std::any &decoded) override {
        return keep(std::any_cast<const std::optional<QList<M>> &>(decoded));
    }

private:
    ListStep listStep() {
        if (decodesOffUiThread())
            return offThreadListStep();
        return [this](QList<M> &list) { didDecodeList(list); };
    }
    static std::optional<QList<M>> decodeList(const kit::Json &result, const QString &listMember,
                                              const ListStep &step) {
        std::optional<QList<M>> list =
            kit::listFromJson<M>(listMember.isEmpty() ? result : result[listMember]);
        if (!list)
            return std::nullopt;
        for (M &model : *list)
            didDecode(model);
        if (step)
            step(*list);
        return list;
    }
    RequestOutcome keep(const std::optional<QList<M>> &list) {
        if (!list)
            return RequestOutcome::unusable();
        modelData = *list;
        return succeeded();
    }

    QString m_listMember;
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
