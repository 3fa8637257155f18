/*
 * Loads the bundled LocalizableStringsModel.json as JSON into modelData.
 */
#pragma once

#include "app/viewmodel/LocalRequestable.h"
#include "platform/core/Json.h"

// Holder of the app's text resource.
class LocalizableStringsViewModel : public LocalRequestable<kit::Json> {
public:
    LocalizableStringsViewModel()
        : LocalRequestable(QStringLiteral("LocalizableStringsModel"), kit::Json(QJsonObject{})) {}

protected:
    bool convert(const QByteArray &bytes) override {
        modelData = kit::Json::parse(bytes);
        // True whenever the file was read, so an OnlyAfterSuccess follow-up runs after every read.
        return true;
    }
};
