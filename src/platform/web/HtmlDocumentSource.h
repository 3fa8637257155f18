#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace kit {

// Serves HTML documents from memory under the "tavrix-html" scheme. The engine's setHtml goes through a
// data: address, which it refuses beyond 2 MB, so a larger document is published here and loaded by its
// address instead. A document stays until its owner releases it. Only the app's own loads get a document:
// no page of any origin can open or frame one, and the names are not guessable.
class HtmlDocumentSource : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    static const QByteArray scheme;

    // Registers the scheme with the engine; runs once at program start, before any web engine object.
    static void registerScheme();
    // Puts the handler on the profile; the profile owns it.
    static void install(QWebEngineProfile *profile);

    static QUrl publish(const QByteArray &html);
    static void release(const QUrl &url);
    static int publishedCount();

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
};

} // namespace kit
