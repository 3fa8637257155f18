#pragma once

#include "app/network/NetworkRequestable.h"

// "mailVerifySend": sends a mail-verification code to the bound address.
class MailVerifySendViewModel : public NetworkRequestable {
public:
    MailVerifySendViewModel() : NetworkRequestable(QStringLiteral("mailVerifySend"), true) {}
};
