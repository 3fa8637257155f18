#include "WebProfile.h"

#include "platform/web/HtmlDocumentSource.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

namespace {
struct ProfileState {
    QPointer<QWebEngineProfile> profile;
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
    if (s.profile)
        s.profile->setHttpUserAgent(s.engineUserAgent + s.suffix);
}
} // namespace

namespace kit {

QWebEngineProfile *WebProfile::shared() {
    ProfileState &s = state();
    if (!s.profile) {
        // Owned by the application object so that it outlives every page made from it.
        s.profile = s.offTheRecord
                        ? new QWebEngineProfile(QCoreApplication::instance())
                        : new QWebEngineProfile(QStringLiteral("tavrix"), QCoreApplication::instance());
        HtmlDocumentSource::install(s.profile);
        s.engineUserAgent = s.profile->httpUserAgent();
        applyUserAgent();
    }
    return s.profile;
}

void WebProfile::setOffTheRecord(bool offTheRecord) {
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
