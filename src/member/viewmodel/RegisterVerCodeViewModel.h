#pragma once

#include "app/network/NetworkRequestable.h"

// "smsRegSendSms": the screen stores "contactNumber"; a success keeps the code ticket "tuid".
class RegisterVerCodeViewModel : public NetworkRequestable {
public:
    bool showsSuccessToast() const override { return true; }

    RegisterVerCodeViewModel()
        : NetworkRequestable(QStringLiteral("smsRegSendSms"), true, RequestMethod::POST) {}

    QString modelData; // the ticket of the last successful code request

protected:
    RequestOutcome handleResult(const kit::Json &result) override {
        modelData = result["tuid"].string();
        return succeeded();
    }
};
