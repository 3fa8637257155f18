#pragma once

#include "app/viewmodel/LocalListViewModel.h"
#include "profile/model/AccountInfoFillModel.h"

#include <memory>

// The profile form's rows from "AccountInfoFillModel"; the row objects are shared with the profile request
// and the field editor.
class AccountInfoFillViewModel : public LocalListViewModel<std::shared_ptr<AccountInfoFillModel>> {
public:
    AccountInfoFillViewModel()
        : LocalListViewModel(QStringLiteral("AccountInfoFillModel"), FollowUpWhen::OnlyAfterSuccess) {}
};
