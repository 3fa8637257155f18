#include "BankCardAvailableModel.h"

#include "app/AppConstants.h"

void BankCardAvailableModel::didDecode() {
    bankName = localizedJSONText(bankName).value_or(QString());
}
