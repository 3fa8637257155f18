#pragma once

#include "app/model/AccountInfoFillModel.h"
#include "app/viewmodel/LocalListViewModel.h"

#include <memory>

// The profile form's rows from "AccountInfoFillModel"; the row objects are shared with the profile request
// and the field editor.
class AccountInfoFillViewModel : public LocalListViewModel<std::shared_ptr<AccountInfoFillModel>> {
public:
    AccountInfoFillViewModel()
        : LocalListViewModel(QStringLiteral("AccountInfoFillModel"), FollowUpWhen::OnlyAfterSuccess) {}
};
