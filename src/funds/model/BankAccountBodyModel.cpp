#include "BankAccountBodyModel.h"

#include "app/AppConstants.h"

void BankAccountBodyModel::didDecode() {
    bankName = localizedJSONText(bankName).value_or(QString());
}
