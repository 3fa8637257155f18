/*
 * Keeps the app's two web engine profiles in one process-wide state and makes each one lazily, on
 * first request, as a child of the application object. Both carry one user agent: the engine's own
 * string, captured from the first profile made, followed by the suffix. applyUserAgent rewrites it
 * on every profile that exists, each time a profile is made or the suffix changes. The
 * off-the-record choice for the shared profile is read only when that profile is first made.
 */
#include "WebProfile.h"

#include "platform/web/HtmlDocumentSource.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

namespace {
// The QPointer members turn null if a profile is destroyed, so the next request makes a fresh one.
struct ProfileState {
    QPointer<QWebEngineProfile> profile;
    QPointer<QWebEngineProfile> inMemory;
    QString engineUserAgent;
    QString suffix;
    bool offTheRecord = false;
};

ProfileState &state() {
    static ProfileState s;
    return s;
}

void applyUserAgent() {
    ProfileState &s = state();
    for (QWebEngineProfile *profile : {s.profile.data(), s.inMemory.data()})
        if (profile)
            profile->setHttpUserAgent(s.engineUserAgent + s.suffix);
}

// Owned by the application object so that it outlives every page made from it.
QWebEngineProfile *makeProfile(bool offTheRecord) {
    ProfileState &s = state();
    auto *profile = offTheRecord
                        ? new QWebEngineProfile(QCoreApplication::instance())
                        : new QWebEngineProfile(QStringLiteral("tavrix"), QCoreApplication::instance());
    // Captured once, from a profile that has not yet had the suffix applied, so the suffix is
    // never added twice.
    if (s.engineUserAgent.isEmpty())
        s.engineUserAgent = profile->httpUserAgent();
    kit::HtmlDocumentSource::install(profile);
    return profile;
}
} // namespace

namespace kit {

QWebEngineProfile *WebProfile::shared() {
    ProfileState &s = state();
    if (!s.profile) {
        s.profile = makeProfile(s.offTheRecord);
        applyUserAgent();
    }
    return s.profile;
}

QWebEngineProfile *WebProfile::inMemory() {
    ProfileState &s = state();
    if (!s.inMemory) {
        s.inMemory = makeProfile(true);
        applyUserAgent();
    }
    return s.inMemory;
}

void WebProfile::setOffTheRecord(bool offTheRecord) {
    // Once the shared profile exists, its kind is fixed and this call changes nothing.
    if (!state().profile)
        state().offTheRecord = offTheRecord;
}

bool WebProfile::isOffTheRecord() {
    return shared()->isOffTheRecord();
}

void WebProfile::setUserAgentSuffix(const QString &suffix) {
    state().suffix = suffix;
    applyUserAgent();
}

QString WebProfile::userAgent() {
    return shared()->httpUserAgent();
}

} // namespace kit
