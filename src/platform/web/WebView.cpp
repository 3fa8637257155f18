/*
 * Wraps a web engine view and its WebPage in a widget and exposes loading, history, scripts and
 * script messages through one interface. The constructor picks the profile, connects page and
 * bridge signals to the view's own, and installs the scripts. A load runs under a single-shot
 * timer: load() starts it, the page's loadFinished stops it unless a newer load has not started
 * yet, and onTimeout stops the page and shows a failure document. HTML of one megabyte or more is
 * published to HtmlDocumentSource and loaded by address instead of through setHtml. Script
 * messages from the bridge reach scriptMessageReceived only under a registered handler name.
 */
#include "WebView.h"

#include "platform/web/HtmlDocumentSource.h"
#include "platform/web/ScriptBridge.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebProfile.h"

#include <QFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
const QString bridgeScriptName = QStringLiteral("tavrix-bridge");

const QString inputTrackerScriptName = QStringLiteral("tavrix-input-tracker");

// With subFrames true the script runs in every frame of the document, not only the main one;
// worldId keeps a script apart from the page's own scripts when it is not MainWorld.
QWebEngineScript engineScript(const QString &name, const QString &source,
                              QWebEngineScript::InjectionPoint injectionPoint, bool subFrames,
                              quint32 worldId = QWebEngineScript::MainWorld) {
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(injectionPoint);
    script.setWorldId(worldId);
    script.setRunsOnSubFrames(subFrames);
    return script;
}

// setHtml sends the document as a base64 data: address, which the engine refuses beyond 2 MB; a document
// this large or larger is served from memory instead (with room to spare for the encoding).
constexpr qsizetype largeDocumentBytes = 1024 * 1024;

// A published document is loaded by address, so the base address cannot be passed along and is
// written into the document as a base tag instead. The address is fully encoded and HTML-escaped
// so that it cannot close the href attribute; an empty base leaves the bytes as they were.
QByteArray withBase(const QByteArray &html, const QUrl &baseUrl) {
    if (baseUrl.isEmpty())
        return html;
    return "<base href=\"" + baseUrl.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8() + "\">" + html;
}

// Gives an empty string when the resource cannot be opened, so the page then shows a blank
// document.
QString timeoutPage() {
    QFile file(QStringLiteral(":/web/load-timeout.html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

namespace kit {

WebView::WebView(QWidget *parent, Storage storage)
    : QWidget(parent), m_view(new QWebEngineView(this)),
      m_page(
          new WebPage(storage == Storage::InMemory ? WebProfile::inMemory() : WebProfile::shared(), m_view)),
      m_timeout(new QTimer(this)) {
    // Registering the type lets ScriptMessage travel through signals and QVariant.
    qRegisterMetaType<kit::ScriptMessage>();
    m_view->setPage(m_page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Focus given to the widget goes straight to the engine view, so keys reach the page.
    setFocusProxy(m_view);

    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &WebView::onTimeout);
    // From here on the running load is the one load() asked for, so its loadFinished may stop the
    // timer.
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        m_awaitingStart = false;
        Q_EMIT loadStarted();
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebView::onLoadFinished);
    connect(m_page, &QWebEnginePage::loadProgress, this,
            [this](int percent) { Q_EMIT loadProgress(qBound(0, percent, 100) / 100.0); });
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebView::urlChanged);
    connect(m_page->bridge(), &ScriptBridge::messagePosted, this, &WebView::deliver);
    connect(m_page, &WebPage::newWindowRefused, this, &WebView::newWindowRefused);
    connect(m_page, &WebPage::navigationRefused, this, &WebView::navigationRefused);
    installScripts();
}

WebView::~WebView() {
    // The page must go before the view that shows it, and both before the shared profile.
    m_view->setPage(nullptr);
    delete m_page;
    // The document published for the last large HTML is released only after the page that could
    // still read it is gone.
    HtmlDocumentSource::release(m_largeDocument);
}

// The timer starts before the page is asked to load, so a load that never even starts still times
// out. m_awaitingStart holds until the engine reports loadStarted, so the end of an earlier load
// cannot stop this timer.
void WebView::load(const QUrl &url, int timeoutMs) {
    m_pendingUrl = url;
    m_awaitingStart = true;
    m_timeout->start(timeoutMs);
    m_page->load(url);
}

// The size is counted in UTF-8 bytes, not characters: 400,000 Chinese characters take about 1.2 MB
// and are published, while 900 KB of ASCII goes through setHtml. setHtml runs with no time-out, so
// any running timer is stopped.
void WebView::loadHtml(const QString &html, const QUrl &baseUrl) {
    HtmlDocumentSource::release(m_largeDocument);
    m_largeDocument.clear();
    const QByteArray bytes = html.toUtf8();
    if (bytes.size() < largeDocumentBytes) {
        m_timeout->stop();
        m_page->setHtml(html, baseUrl);
        return;
    }
    m_largeDocument = HtmlDocumentSource::publish(withBase(bytes, baseUrl));
    load(m_largeDocument);
}

void WebView::reload() {
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebView::stop() {
    m_timeout->stop();
    m_page->triggerAction(QWebEnginePage::Stop);
}

QUrl WebView::url() const {
    return m_page->url();
}

QString WebView::title() const {
    return m_page->title();
}

bool WebView::canGoBack() const {
    return m_page->history()->canGoBack();
}

void WebView::goBack() {
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebView::addUserScript(const UserScript &script) {
    m_userScripts.append(script);
    installScripts();
}

void WebView::removeAllUserScripts() {
    m_userScripts.clear();
    installScripts();
}

// The collection is rebuilt from nothing each time, so removing scripts needs no bookkeeping. User
// scripts are named by their position in m_userScripts.
void WebView::installScripts() {
    QWebEngineScriptCollection &scripts = m_page->scripts();
    scripts.clear();
    // The bridge goes first so that the page's user scripts can already post messages.
    scripts.insert(
        engineScript(bridgeScriptName, ScriptBridge::shimSource(), QWebEngineScript::DocumentCreation, true));
    scripts.insert(engineScript(inputTrackerScriptName, WebPage::inputTrackerSource(),
                                QWebEngineScript::DocumentCreation, false, WebPage::inputTrackerWorld));
    int index = 0;
    for (const UserScript &script : std::as_const(m_userScripts)) {
        const auto point = script.injectionTime == UserScript::InjectionTime::DocumentCreation
                               ? QWebEngineScript::DocumentCreation
                               : QWebEngineScript::DocumentReady;
        // A script not limited to the main frame also runs in every subframe.
        scripts.insert(engineScript(QStringLiteral("user-script-%1").arg(index++), script.source, point,
                                    !script.mainFrameOnly));
    }
}

// A name is held once, however often it is added, so a single remove drops it.
void WebView::addScriptMessageHandler(const QString &name) {
    if (!m_handlerNames.contains(name))
        m_handlerNames.append(name);
}

void WebView::removeScriptMessageHandler(const QString &name) {
    m_handlerNames.removeAll(name);
}

void WebView::deliver(const ScriptMessage &message) {
    if (m_handlerNames.contains(message.name))
        Q_EMIT scriptMessageReceived(message);
}

// With no callback, the script runs and its result is discarded.
void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> done) {
    if (done)
        m_page->runJavaScript(script, [done = std::move(done)](const QVariant &result) { done(result); });
    else
        m_page->runJavaScript(script);
}

void WebView::setShowsScrollIndicators(bool shows) {
    m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, shows);
}

void WebView::setStaysOnDocument(bool stays) {
    m_page->setNavigation(stays ? WebPage::Navigation::StayOnDocument : WebPage::Navigation::Browse);
}

QPointF WebView::scrollPosition() const {
    return m_page->scrollPosition();
}

void WebView::setScrollPosition(const QPointF &position) {
    // Scrolling goes through a script that runs asynchronously, so scrollPosition() may still
    // report the old place right after this call.
    m_page->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(position.x()).arg(position.y()));
}

QSizeF WebView::contentsSize() const {
    return m_page->contentsSize();
}

void WebView::onLoadFinished(bool ok) {
    m_loading = false;
    // The end of a load that the new one replaced does not end the new one's time-out.
    if (!m_awaitingStart)
        m_timeout->stop();
    Q_EMIT loadFinished(ok);
}

void WebView::onTimeout() {
    m_page->triggerAction(QWebEnginePage::Stop);
    // The address reported is the one last given to load, which for a large HTML document is its
    // published in-memory address.
    Q_EMIT loadTimedOut(m_pendingUrl);
    // What the member sees instead of a page that never came: the view's own failure page.
    m_page->setHtml(timeoutPage());
}

} // namespace kit
