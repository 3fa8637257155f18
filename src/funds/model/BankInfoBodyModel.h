#pragma once

#include <QString>

// One line of an account's details.
struct BankInfoBodyModel {
    QString label;
    QString value;
};
