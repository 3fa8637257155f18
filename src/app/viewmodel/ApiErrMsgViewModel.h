#pragma once

#include "app/viewmodel/LocalRequestable.h"
#include "platform/core/Json.h"

// Holder of the API error-text table; a load also hands the table to StringsManager for every lookup.
class ApiErrMsgViewModel : public LocalRequestable<kit::Json> {
public:
    ApiErrMsgViewModel() : LocalRequestable(QStringLiteral("ApiErrMsgModel"), kit::Json(QJsonObject{})) {}

protected:
    bool convert(const QByteArray &bytes) override;
};
