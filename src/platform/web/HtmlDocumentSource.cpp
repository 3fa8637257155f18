#include "HtmlDocumentSource.h"

#include <QBuffer>
#include <QHash>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
QHash<QString, QByteArray> &documents() {
    static QHash<QString, QByteArray> published;
    return published;
}

} // namespace

namespace kit {

const QByteArray HtmlDocumentSource::scheme = QByteArrayLiteral("tavrix-html");

void HtmlDocumentSource::registerScheme() {
    if (QWebEngineUrlScheme::schemeByName(scheme).name() == scheme)
        return;
    QWebEngineUrlScheme entry(scheme);
    entry.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(entry);
}

void HtmlDocumentSource::install(QWebEngineProfile *profile) {
    if (!profile->urlSchemeHandler(scheme))
        profile->installUrlSchemeHandler(scheme, new HtmlDocumentSource(profile));
}

QUrl HtmlDocumentSource::publish(const QByteArray &html) {
    static quint64 serial = 0;
    const QString name = QStringLiteral("document-%1").arg(++serial);
    documents().insert(name, html);
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme));
    url.setPath(name);
    return url;
}

void HtmlDocumentSource::release(const QUrl &url) {
    documents().remove(url.path());
}

int HtmlDocumentSource::publishedCount() {
    return int(documents().size());
}

void HtmlDocumentSource::requestStarted(QWebEngineUrlRequestJob *job) {
    const auto found = documents().constFind(job->requestUrl().path());
    if (job->requestMethod() != "GET" || found == documents().cend()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job does not take the device: parented to the job, it goes when the job does.
    auto *body = new QBuffer(job);
    body->setData(found.value());
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), body);
}

} // namespace kit

namespace {
// The engine reads its scheme list when it starts: the registration must come before main() makes any web
// engine object, and after the scheme's name above exists (statics of one file start in order).
void registerAtStart() {
    kit::HtmlDocumentSource::registerScheme();
}
Q_CONSTRUCTOR_FUNCTION(registerAtStart)
} // namespace
