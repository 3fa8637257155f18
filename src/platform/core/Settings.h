#pragma once

#include <QString>
#include <QVariant>

namespace kit {

// The app's user-defaults store: one QSettings file under the app's config folder (test mode of
// QStandardPaths keeps it out of the user's folders).
class Settings {
public:
    static QVariant value(const QString &key, const QVariant &fallback = {});
    static bool boolValue(const QString &key, bool fallback = false);
    static QString stringValue(const QString &key, const QString &fallback = {});
    static void setValue(const QString &key, const QVariant &value);
    static void remove(const QString &key);
    static bool contains(const QString &key);
    // Tests point the store at a file of their own.
    static void setFilePath(const QString &path);
    static QString filePath();
};

} // namespace kit
