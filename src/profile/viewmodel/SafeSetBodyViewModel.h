#pragma once

#include "app/viewmodel/LocalListViewModel.h"
#include "profile/model/SafeSetBodyModel.h"

#include <memory>

// The safety page's rows from the app's "SafeSetBodyModel" resource: identity, password, mail, in that
// order.
class SafeSetBodyViewModel : public LocalListViewModel<std::shared_ptr<SafeSetBodyModel>> {
public:
    SafeSetBodyViewModel() : LocalListViewModel(QStringLiteral("SafeSetBodyModel")) {}
};
