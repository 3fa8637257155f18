#pragma once

#include "app/network/NetworkRequestable.h"

// "passwordRecovMailRecv": the recovery screen stores "username", "verify_code", "password", "password_conf".
class ForgetPwdMailRecvViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; }
    bool showsSuccessToast() const override { return true; }

    ForgetPwdMailRecvViewModel()
        : NetworkRequestable(QStringLiteral("passwordRecovMailRecv"), true, RequestMethod::POST) {}
};
