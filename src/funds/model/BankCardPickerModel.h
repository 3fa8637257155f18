#pragma once

#include <QString>

// One option of an add-card picker: the text shown and put into the field, and the value kept for the
// program (a bank type, a province or city code).
struct BankCardPickerModel {
    QString label;
    QString value;
    friend bool operator==(const BankCardPickerModel &, const BankCardPickerModel &) = default;
};
