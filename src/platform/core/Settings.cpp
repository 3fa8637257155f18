/*
 * Static access to one INI settings file, created lazily in the app's config folder unless
 * setFilePath() chose another. Every write and removal is synced to disk at once. The typed
 * getters treat an absent key, which gives an invalid QVariant, differently from a stored false or
 * empty string.
 */
#include "Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace kit {
namespace {
std::unique_ptr<QSettings> &store() {
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QSettings &settings() {
    auto &s = store();
    if (!s) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        // QSettings does not create missing folders, so the file could not be written without
        // this.
        QDir().mkpath(dir);
        s = std::make_unique<QSettings>(dir + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    }
    return *s;
}
} // namespace

QVariant Settings::value(const QString &key, const QVariant &fallback) {
    return settings().value(key, fallback);
}

bool Settings::boolValue(const QString &key, bool fallback) {
    const QVariant v = settings().value(key);
    // A stored "false" gives false even when fallback is true; only a missing key yields fallback.
    return v.isValid() ? v.toBool() : fallback;
}

QString Settings::stringValue(const QString &key, const QString &fallback) {
    const QVariant v = settings().value(key);
    return v.isValid() ? v.toString() : fallback;
}

void Settings::setValue(const QString &key, const QVariant &value) {
    settings().setValue(key, value);
    settings().sync();
}

void Settings::remove(const QString &key) {
    settings().remove(key);
    settings().sync();
}

bool Settings::contains(const QString &key) {
    return settings().contains(key);
}

void Settings::setFilePath(const QString &path) {
    // Later calls use this file; the previous QSettings object is destroyed.
    store() = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString Settings::filePath() {
    return settings().fileName();
}

} // namespace kit
