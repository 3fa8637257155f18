#pragma once

#include "platform/core/Json.h"

#include <QString>

struct LocalizableMine {
    QString headerLogin;
    QString loginBtn;
};

struct LocalizableStringsModel {
    LocalizableMine mine;
};

// Holder of the API error-text table that every failure lookup reads.
class StringsManager {
public:
    static StringsManager &shared();

    kit::Json apiErrJson = kit::Json(QJsonObject{});
    LocalizableStringsModel localizable;
};

// The table's Chinese text for an endpoint name (or "main") and an error code; empty when there is none.
QString apiErrorMessage(const QString &key, qint64 code);
