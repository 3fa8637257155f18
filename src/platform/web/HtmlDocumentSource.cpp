#include "HtmlDocumentSource.h"

#include <QBuffer>
#include <QHash>
#include <QRandomGenerator>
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

// A local scheme: pages of the web may neither open nor frame its documents; each document is an origin
// of its own that reaches nothing else.
void HtmlDocumentSource::registerScheme() {
    if (QWebEngineUrlScheme::schemeByName(scheme).name() == scheme)
        return;
    QWebEngineUrlScheme entry(scheme);
    entry.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    entry.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::NoAccessAllowed);
    QWebEngineUrlScheme::registerScheme(entry);
}

void HtmlDocumentSource::install(QWebEngineProfile *profile) {
    if (!profile->urlSchemeHandler(scheme))
        profile->installUrlSchemeHandler(scheme, new HtmlDocumentSource(profile));
}

QUrl HtmlDocumentSource::publish(const QByteArray &html) {
    // A name nobody can guess: 128 random bits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QString name =
        QStringLiteral("document-") +
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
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

// Only the app itself loads a document, as a view's own top-level load: a request that some page started
// (a link, a script, a frame, whatever its origin) names an initiator and gets nothing.
void HtmlDocumentSource::requestStarted(QWebEngineUrlRequestJob *job) {
    const auto found = documents().constFind(job->requestUrl().path());
    if (job->requestMethod() != "GET" || !job->initiator().isEmpty() || found == documents().cend()) {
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
