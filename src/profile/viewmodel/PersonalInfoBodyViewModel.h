#pragma once

#include "app/network/NetworkRequestable.h"
#include "profile/model/PersonalInfoBodyModel.h"

// "message" without a thread: the inbox.
class PersonalInfoBodyViewModel : public NetworkRequestable {
public:
    PersonalInfoBodyViewModel() : NetworkRequestable(QStringLiteral("message"), false) {}

    QList<PersonalInfoBodyModel> modelData;

    void decodeMessages(const kit::Json &result, const RequestCompletion &completion);

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        decodeMessages(result, completion);
    }
};
