/*
 * Lists the member's withdrawal accounts, each decoded as a shared BankAccountBodyModel, through
 * the generic list request.
 */
#pragma once

#include "app/network/RequestSteps.h"
#include "funds/model/BankAccountBodyModel.h"

// "listPlayerWithdrawAccounts": the member's bound bank accounts.
class BankAccountBodyViewModel : public ListRequestViewModel<std::shared_ptr<BankAccountBodyModel>> {
public:
    BankAccountBodyViewModel() : ListRequestViewModel(QStringLiteral("listPlayerWithdrawAccounts"), false) {}
};
