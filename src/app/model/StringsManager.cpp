/*
 * Gives the single shared table holder and looks up an error text by key and code.
 */
#include "StringsManager.h"

StringsManager &StringsManager::shared() {
    static StringsManager manager;
    return manager;
}

QString apiErrorMessage(const QString &key, qint64 code) {
    return StringsManager::shared().apiErrJson[key][QString::number(code)]["chinise"].string();
}
