/*
 * Rewrites each inbox message's date in short form, emptying any date shortDateTime cannot
 * convert.
 */
#include "PersonalInfoBodyViewModel.h"

#include "app/model/DateFormatter.h"

void PersonalInfoBodyViewModel::didDecodeList(QList<PersonalInfoBodyModel> &messages) {
    for (PersonalInfoBodyModel &message : messages)
        message.date = shortDateTime(message.date).value_or(QString());
}
