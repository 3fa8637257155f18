#pragma once

#include "app/network/RequestSteps.h"
#include "profile/model/MessageDetailBodyModel.h"

#include <algorithm>

// "message" for one thread, shown oldest first: the platform sends the newest first.
class MessageDetailBodyViewModel : public ListRequestViewModel<MessageDetailBodyModel> {
public:
    MessageDetailBodyViewModel() : ListRequestViewModel(QStringLiteral("message"), false) {}

    QString messageId;
    // How the thread screen lays its messages out; set before the first request. Each request takes a copy.
    MessageLayoutMetrics metrics;

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("messageId"), messageId}}; }
    // A long thread is measured on the HTTP client's worker, with the metrics as they were when it was asked
    // for.
    bool decodesOffUiThread() const override { return true; }
    ListStep offThreadListStep() const override {
        return [metrics = metrics](QList<MessageDetailBodyModel> &thread) {
            for (MessageDetailBodyModel &message : thread)
                message.prepare(metrics);
            std::reverse(thread.begin(), thread.end());
        };
    }
};
