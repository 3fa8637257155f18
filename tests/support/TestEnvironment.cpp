/*
 * Puts QStandardPaths in test mode and keeps the settings file in a temporary directory that lasts
 * until the process ends.
 */
#include "TestEnvironment.h"

#include "platform/core/Settings.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestEnvironment {

void init() {
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir settingsDir;
    kit::Settings::setFilePath(settingsDir.filePath(QStringLiteral("settings.ini")));
}

} // namespace TestEnvironment
