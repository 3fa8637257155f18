#include "TestEnvironment.h"

#include "app/AppConfig.h"
#include "platform/core/Settings.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestEnvironment {

void init() {
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir settingsDir;
    kit::Settings::setFilePath(settingsDir.filePath(QStringLiteral("settings.ini")));
}

void useBaseUrl(const QString &baseUrl, const QString &apiKey) {
    AppConfig::shared().setBaseUrl(baseUrl);
    AppConfig::shared().apiKey = apiKey;
}

} // namespace TestEnvironment
