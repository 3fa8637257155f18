#pragma once

#include "app/network/NetworkRequestable.h"

// "mailVerifyStatus": asks whether the bound mail address is verified.
class MailVerifyStatusViewModel : public NetworkRequestable {
public:
    MailVerifyStatusViewModel() : NetworkRequestable(QStringLiteral("mailVerifyStatus"), true) {}
};
