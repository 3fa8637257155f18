#pragma once

#include "app/network/RequestSteps.h"
#include "funds/model/BankCardAvailableModel.h"

// "queryDepositWithdrawalAvailableBank": the banks an account can be added for.
class BankCardAvailableViewModel : public ListRequestViewModel<BankCardAvailableModel> {
public:
    BankCardAvailableViewModel()
        : ListRequestViewModel(QStringLiteral("queryDepositWithdrawalAvailableBank"), false) {}
};
