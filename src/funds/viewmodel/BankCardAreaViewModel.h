#pragma once

#include "app/viewmodel/LocalListViewModel.h"
#include "funds/model/BankCardAreaProvinceModel.h"
#include "funds/model/BankCardPickerModel.h"

#include <optional>

// "BankCardAreaModel": the provinces and cities the add-card form offers.
class BankCardAreaViewModel : public LocalListViewModel<BankCardAreaProvinceModel> {
public:
    BankCardAreaViewModel() : LocalListViewModel(QStringLiteral("BankCardAreaModel")) {}

    // Every province, in file order.
    QList<BankCardPickerModel> provinceOptions() const;
    // The cities of the first province of that code; nullopt when no province has it.
    std::optional<QList<BankCardPickerModel>> cityOptions(const QString &provinceCode) const;
};
