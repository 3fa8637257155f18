/*
 * Posts the SMS recovery request and shows a toast when it succeeds.
 */
#pragma once

#include "app/network/NetworkRequestable.h"

// "passwordRecovSmsSend": the recovery screen stores "username", "mobile_number".
class ForgetPwdSmsSendViewModel : public NetworkRequestable {
public:
    // Unlike the receive step, this does not report a change of server state.
    bool showsSuccessToast() const override { return true; }

    ForgetPwdSmsSendViewModel()
        : NetworkRequestable(QStringLiteral("passwordRecovSmsSend"), true, RequestMethod::POST) {}
};
