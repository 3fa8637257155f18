/*
 * Posts the mail recovery request and shows a toast when it succeeds.
 */
#pragma once

#include "app/network/NetworkRequestable.h"

// "passwordRecovMailSend": the recovery screen stores "username", "email".
class ForgetPwdMailSendViewModel : public NetworkRequestable {
public:
    // Unlike the receive step, this does not report a change of server state.
    bool showsSuccessToast() const override { return true; }

    ForgetPwdMailSendViewModel()
        : NetworkRequestable(QStringLiteral("passwordRecovMailSend"), true, RequestMethod::POST) {}
};
