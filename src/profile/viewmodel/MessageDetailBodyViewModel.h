#pragma once

#include "app/network/NetworkRequestable.h"
#include "profile/model/MessageDetailBodyModel.h"

#include <algorithm>

// "message" for one thread; the server's last message comes first.
class MessageDetailBodyViewModel : public NetworkRequestable {
public:
    MessageDetailBodyViewModel()
        : NetworkRequestable(QStringLiteral("message"), false, RequestMethod::POST) {}

    QString messageId;
    QList<MessageDetailBodyModel> modelData;

    RequestOutcome decodeThread(const kit::Json &result) {
        auto thread = kit::listFromJson<MessageDetailBodyModel>(result);
        if (!thread)
            return RequestOutcome::unusable();
        std::reverse(thread->begin(), thread->end());
        modelData = *thread;
        return succeeded();
    }

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("messageId"), messageId}}; }
    RequestOutcome handleResult(const kit::Json &result) override { return decodeThread(result); }
};
