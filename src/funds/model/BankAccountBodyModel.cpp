/*
 * Runs after BankAccountBodyModel is decoded.
 */
#include "BankAccountBodyModel.h"

#include "app/model/TextPatterns.h"

void BankAccountBodyModel::didDecode() {
    // Empty when localizedJSONText yields nothing.
    bankName = localizedJSONText(bankName).value_or(QString());
}
