#pragma once

#include <QString>

class QWebEngineProfile;

namespace kit {

// The browsing profiles of the app's web views. The shared one is persistent by default, so that cookies and
// local storage survive restarts; tests switch it to an off-the-record one before the first view exists.
// The in-memory one is always off the record: pages that may carry a secret (a login token in an address or
// in local storage) keep their storage, cache and cookies in memory, and nothing of them outlives the run.
class WebProfile {
public:
    static QWebEngineProfile *shared();
    static QWebEngineProfile *inMemory();

    // Only before shared() was first called; later calls are ignored.
    static void setOffTheRecord(bool offTheRecord);
    static bool isOffTheRecord();

    // Appended directly (no blank) to the engine's own user agent, in both profiles.
    static void setUserAgentSuffix(const QString &suffix);
    static QString userAgent();
};

} // namespace kit
