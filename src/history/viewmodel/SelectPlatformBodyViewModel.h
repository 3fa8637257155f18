#pragma once

#include "app/network/RequestSteps.h"
#include "history/model/SelectPlatformBodyModel.h"

// "listGamePlatforms": the platforms of the history's platform filter.
class SelectPlatformBodyViewModel : public ListRequestViewModel<std::shared_ptr<SelectPlatformBodyModel>> {
public:
    SelectPlatformBodyViewModel() : ListRequestViewModel(QStringLiteral("listGamePlatforms"), false) {}
};
