/*
 * Posts "logout" and, on success, removes the stored account.
 */
#pragma once

#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"

// "logout": a success ends the stored login.
class MineLogoutViewModel : public NetworkRequestable {
public:
    bool showsSuccessToast() const override { return true; }

    MineLogoutViewModel() : NetworkRequestable(QStringLiteral("logout"), true, RequestMethod::POST) {}

    RequestOutcome finishLogout() {
        UserAccount::remove();
        return succeeded();
    }

protected:
    // Any reply that reaches this handler ends the login; its content is ignored.
    RequestOutcome handleResult(const kit::Json &) override { return finishLogout(); }
};
