#pragma once

#include "app/viewmodel/LocalListViewModel.h"
#include "funds/model/BankCardBodyModel.h"

#include <memory>

// "BankCardBodyModel": the rows of the add-card form, in the order the form sends them.
class BankCardBodyViewModel : public LocalListViewModel<std::shared_ptr<BankCardBodyModel>> {
public:
    BankCardBodyViewModel() : LocalListViewModel(QStringLiteral("BankCardBodyModel")) {}
};
