#pragma once

#include "app/network/RequestSteps.h"
#include "profile/model/PersonalInfoBodyModel.h"

// "message" without a thread: the inbox, from the result's "messages", with short dates.
class PersonalInfoBodyViewModel : public ListRequestViewModel<PersonalInfoBodyModel> {
public:
    PersonalInfoBodyViewModel()
        : ListRequestViewModel(QStringLiteral("message"), false, QStringLiteral("messages")) {}

protected:
    void didDecodeList(QList<PersonalInfoBodyModel> &messages) override;
};
