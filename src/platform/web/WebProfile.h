#pragma once

#include <QString>

class QWebEngineProfile;

namespace kit {

// The one browsing profile every web view of the app shares. Persistent by default, so that cookies and
// local storage survive restarts; tests switch to an off-the-record one before the first view exists.
class WebProfile {
public:
    static QWebEngineProfile *shared();

    // Only before shared() was first called; later calls are ignored.
    static void setOffTheRecord(bool offTheRecord);
    static bool isOffTheRecord();

    // Appended directly (no blank) to the engine's own user agent of the shared profile.
    static void setUserAgentSuffix(const QString &suffix);
    static QString userAgent();
};

} // namespace kit
