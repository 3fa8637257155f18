#pragma once

#include "app/network/NetworkRequestable.h"

// "mailVerifySend": sends a mail-verification code to the bound address.
class MailVerifySendViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; } // the platform sends a mail and starts its wait
    bool showsSuccessToast() const override { return true; }

    MailVerifySendViewModel() : NetworkRequestable(QStringLiteral("mailVerifySend"), true) {}
};
