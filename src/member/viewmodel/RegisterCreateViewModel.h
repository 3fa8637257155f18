#pragma once

#include "member/viewmodel/LoginBodyViewModel.h"

// "smsRegCreatePlayer": the screen stores the eight registration pairs; a success is stored like a login.
class RegisterCreateViewModel : public NetworkRequestable {
public:
    RegisterCreateViewModel()
        : NetworkRequestable(QStringLiteral("smsRegCreatePlayer"), true, RequestMethod::POST) {}

protected:
    bool acceptsResult(const kit::Json &result) const override {
        return LoginBodyViewModel::accountFromResult(result).has_value();
    }
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        LoginBodyViewModel::decodeAccount(result, completion);
    }
};
