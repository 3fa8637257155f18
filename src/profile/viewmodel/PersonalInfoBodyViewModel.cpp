#include "PersonalInfoBodyViewModel.h"

#include "app/AppConstants.h"

RequestOutcome PersonalInfoBodyViewModel::decodeMessages(const kit::Json &result) {
    auto messages = kit::listFromJson<PersonalInfoBodyModel>(result["messages"]);
    if (!messages)
        return RequestOutcome::unusable();
    for (PersonalInfoBodyModel &message : *messages)
        message.date = shortDateTime(message.date).value_or(QString());
    modelData = *messages;
    return succeeded();
}
