#include "WebPage.h"

#include "platform/web/ExternalBrowser.h"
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

namespace {
bool isWebAddress(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https");
}
} // namespace

// A page that asks for a new window ("_blank", window.open) gets the address in place, but only for a web
// address the member asked for by a tap or key press in the page itself. Frames (a foreign advert, say)
// never replace the page, and there is no address bar that would show it.
void WebPage::onNewWindowRequested(QWebEngineNewWindowRequest &request) {
    const QUrl url = request.requestedUrl();
    if (!request.isUserInitiated() || !isWebAddress(url)) {
        Q_EMIT newWindowRefused(url);
        return;
    }
    const QUrl pageUrl = this->url();
    ifTappedInPage(
        [this, url, pageUrl] {
            if (m_navigation == Navigation::StayOnDocument)
                openOutside(url);
            else if (this->url() == pageUrl)
                load(url);
        },
        [this, url] { Q_EMIT newWindowRefused(url); });
}

// A document the app gave the page (its own load or HTML) is the only place it goes: the app's loads come as
// typed addresses. A link the member tapped opens outside; scripts, refreshes and form posts go nowhere.
// Frames inside the document browse as they like: they cannot move the page.
bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    if (m_navigation == Navigation::Browse || !isMainFrame || type == NavigationTypeTyped)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    Q_EMIT navigationRefused(url);
    if (type == NavigationTypeLinkClicked && isWebAddress(url))
        ifTappedInPage([this, url] { openOutside(url); }, {});
    return false;
}

void WebPage::ifTappedInPage(std::function<void()> tapped, std::function<void()> otherwise) {
    // The engine does not say which frame asked; the page's own input tracker knows where the tap went.
    runJavaScript(QStringLiteral("typeof tavrixInputInPage === 'function' && tavrixInputInPage() === true"),
                  inputTrackerWorld,
                  [tapped = std::move(tapped), otherwise = std::move(otherwise)](const QVariant &inPage) {
                      // No answer at all: the page is going away, and nothing of it may be touched.
                      if (!inPage.isValid())
                          return;
                      if (inPage.toBool())
                          tapped();
                      else if (otherwise)
                          otherwise();
                  });
}

void WebPage::openOutside(const QUrl &url) {
    ExternalBrowser::shared().open(url);
}

} // namespace kit
