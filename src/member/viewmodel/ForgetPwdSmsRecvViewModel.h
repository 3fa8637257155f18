#pragma once

#include "app/network/NetworkRequestable.h"

// "passwordRecovSmsRecv": the recovery screen stores "username", "verify_code", "password", "password_conf".
class ForgetPwdSmsRecvViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; }
    bool showsSuccessToast() const override { return true; }

    ForgetPwdSmsRecvViewModel()
        : NetworkRequestable(QStringLiteral("passwordRecovSmsRecv"), true, RequestMethod::POST) {}
};
