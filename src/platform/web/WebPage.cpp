#include "WebPage.h"

#include "platform/web/ScriptBridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineNewWindowRequest>

namespace kit {

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent), m_bridge(new ScriptBridge(this)) {
    auto *channel = new QWebChannel(this);
    channel->registerObject(ScriptBridge::channelName(), m_bridge);
    setWebChannel(channel);
    connect(this, &QWebEnginePage::newWindowRequested, this, &WebPage::onNewWindowRequested);
}

QString WebPage::inputTrackerSource() {
    static const QString source = [] {
        QFile file(QStringLiteral(":/web/main-frame-input.js"));
        if (!file.open(QIODevice::ReadOnly))
            qWarning("Web page: cannot read %s", qPrintable(file.fileName()));
        return QString::fromUtf8(file.readAll());
    }();
    return source;
}

// A page that asks for a new window ("_blank", window.open) gets the address in place, but only for a web
// address the member asked for by a tap or key press in the page itself. Frames (a foreign advert, say)
// never replace the page, and there is no address bar that would show it.
void WebPage::onNewWindowRequested(QWebEngineNewWindowRequest &request) {
    const QUrl url = request.requestedUrl();
    const QString scheme = url.scheme().toLower();
    if (!request.isUserInitiated() || !url.isValid() || (scheme != u"http" && scheme != u"https")) {
        Q_EMIT newWindowRefused(url);
        return;
    }
    // The engine does not say which frame asked; the page's own input tracker knows where the tap went.
    const QUrl pageUrl = this->url();
    runJavaScript(QStringLiteral("typeof tavrixInputInPage === 'function' && tavrixInputInPage() === true"),
                  inputTrackerWorld, [this, url, pageUrl](const QVariant &inPage) {
                      // No answer at all: the page is going away, and nothing of it may be touched.
                      if (!inPage.isValid())
                          return;
                      if (!inPage.toBool())
                          Q_EMIT newWindowRefused(url);
                      else if (this->url() == pageUrl)
                          load(url);
                  });
}

} // namespace kit
