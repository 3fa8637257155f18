#pragma once

#include "app/network/RequestSteps.h"
#include "profile/model/MessageDetailBodyModel.h"

#include <algorithm>

// "message" for one thread, shown oldest first: the platform sends the newest first.
class MessageDetailBodyViewModel : public ListRequestViewModel<MessageDetailBodyModel> {
public:
    MessageDetailBodyViewModel() : ListRequestViewModel(QStringLiteral("message"), false) {}

    QString messageId;
    // How the thread screen lays its messages out; set before the first request.
    MessageLayoutMetrics metrics;

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("messageId"), messageId}}; }
    void didDecodeList(QList<MessageDetailBodyModel> &thread) override {
        for (MessageDetailBodyModel &message : thread)
            message.prepare(metrics);
        std::reverse(thread.begin(), thread.end());
    }
    // A long thread is measured on the HTTP client's worker.
    bool decodesOffUiThread() const override { return true; }
};
