/*
 * Turns the local province list, and one province's cities, into name-and-value picker options.
 */
#include "BankCardAreaViewModel.h"

namespace {
template <class Area> QList<BankCardPickerModel> optionsOf(const QList<Area> &areas) {
    QList<BankCardPickerModel> options;
    options.reserve(areas.size());
    for (const Area &area : areas)
        options.append({area.name, area.value});
    return options;
}
} // namespace

QList<BankCardPickerModel> BankCardAreaViewModel::provinceOptions() const {
    return optionsOf(modelData);
}

std::optional<QList<BankCardPickerModel>>
BankCardAreaViewModel::cityOptions(const QString &provinceCode) const {
    for (const BankCardAreaProvinceModel &province : modelData)
        if (province.value == provinceCode)
            return optionsOf(province.children);
    return std::nullopt;
}
