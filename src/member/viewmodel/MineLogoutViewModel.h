#pragma once

#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"

// "logout": a success ends the stored login.
class MineLogoutViewModel : public NetworkRequestable {
public:
    MineLogoutViewModel() : NetworkRequestable(QStringLiteral("logout"), true, RequestMethod::POST) {}

    void finishLogout(const RequestCompletion &completion) {
        UserAccount::remove();
        completion(std::nullopt, successFlag());
    }

protected:
    void handleResult(const kit::Json &, const RequestCompletion &completion) override {
        finishLogout(completion);
    }
};
