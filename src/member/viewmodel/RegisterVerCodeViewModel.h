#pragma once

#include "app/network/NetworkRequestable.h"

// "smsRegSendSms": the screen stores "contactNumber"; a success keeps the code ticket "tuid".
class RegisterVerCodeViewModel : public NetworkRequestable {
public:
    RegisterVerCodeViewModel()
        : NetworkRequestable(QStringLiteral("smsRegSendSms"), true, RequestMethod::POST) {}

    QString modelData; // the ticket of the last successful code request

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        modelData = result["tuid"].string();
        completion(std::nullopt, successFlag());
    }
};
