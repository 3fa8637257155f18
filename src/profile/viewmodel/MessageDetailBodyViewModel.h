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

    void decodeThread(const kit::Json &result, const RequestCompletion &completion) {
        auto thread = kit::listFromJson<MessageDetailBodyModel>(result);
        if (!thread)
            return;
        std::reverse(thread->begin(), thread->end());
        modelData = *thread;
        completion(std::nullopt, successFlag());
    }

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("messageId"), messageId}}; }
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        decodeThread(result, completion);
    }
};
