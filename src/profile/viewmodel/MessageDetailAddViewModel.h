#pragma once

#include "app/network/NetworkRequestable.h"

// "addMessage": the thread screen stores "messageId" and "message".
class MessageDetailAddViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; }
    bool showsSuccessToast() const override { return true; }

    MessageDetailAddViewModel()
        : NetworkRequestable(QStringLiteral("addMessage"), true, RequestMethod::POST) {}
};
