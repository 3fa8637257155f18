#pragma once

#include "app/network/NetworkRequestable.h"
#include "profile/model/PersonalInfoBodyModel.h"

// "message" without a thread: the inbox.
class PersonalInfoBodyViewModel : public NetworkRequestable {
public:
    PersonalInfoBodyViewModel() : NetworkRequestable(QStringLiteral("message"), false) {}

    QList<PersonalInfoBodyModel> modelData;

    RequestOutcome decodeMessages(const kit::Json &result);

protected:
    RequestOutcome handleResult(const kit::Json &result) override { return decodeMessages(result); }
};
