#include "PersonalInfoBodyViewModel.h"

#include "app/AppConstants.h"

void PersonalInfoBodyViewModel::decodeMessages(const kit::Json &result, const RequestCompletion &completion) {
    auto messages = kit::listFromJson<PersonalInfoBodyModel>(result["messages"]);
    if (!messages)
        return;
    for (PersonalInfoBodyModel &message : *messages)
        message.date = shortDateTime(message.date).value_or(QString());
    modelData = *messages;
    completion(std::nullopt, successFlag());
}
