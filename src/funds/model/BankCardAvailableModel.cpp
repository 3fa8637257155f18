/*
 * Runs after BankCardAvailableModel is decoded.
 */
#include "BankCardAvailableModel.h"

#include "app/model/TextPatterns.h"

void BankCardAvailableModel::didDecode() {
    // Empty when localizedJSONText yields nothing.
    bankName = localizedJSONText(bankName).value_or(QString());
}
