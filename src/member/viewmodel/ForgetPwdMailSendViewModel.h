#pragma once

#include "app/network/NetworkRequestable.h"

// "passwordRecovMailSend": the recovery screen stores "username", "email".
class ForgetPwdMailSendViewModel : public NetworkRequestable {
public:
    ForgetPwdMailSendViewModel()
        : NetworkRequestable(QStringLiteral("passwordRecovMailSend"), true, RequestMethod::POST) {}
};
