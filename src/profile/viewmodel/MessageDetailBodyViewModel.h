#pragma once

#include "app/network/RequestSteps.h"
#include "profile/model/MessageDetailBodyModel.h"

#include <algorithm>

// "message" for one thread; the server's last message comes first.
class MessageDetailBodyViewModel : public ListRequestViewModel<MessageDetailBodyModel> {
public:
    MessageDetailBodyViewModel() : ListRequestViewModel(QStringLiteral("message"), false) {}

    QString messageId;

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("messageId"), messageId}}; }
    void didDecodeList(QList<MessageDetailBodyModel> &thread) override {
        std::reverse(thread.begin(), thread.end());
    }
};
