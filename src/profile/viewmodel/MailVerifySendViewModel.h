#pragma once

#include "app/network/NetworkRequestable.h"

// "mailVerifySend": sends a mail-verification code to the bound address.
class MailVerifySendViewModel : public NetworkRequestable {
public:
    bool showsSuccessToast() const override { return true; }

    MailVerifySendViewModel() : NetworkRequestable(QStringLiteral("mailVerifySend"), true) {}
};
