#pragma once

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class QWebEngineView;

namespace kit {

class WebPage;

// A script the view runs in every document it loads, in the page's own script world.
struct UserScript {
    enum class InjectionTime { DocumentCreation, DocumentReady };
    QString source;
    InjectionTime injectionTime = InjectionTime::DocumentCreation;
    bool mainFrameOnly = true;
};

// A message a page posted with window.webkit.messageHandlers.<name>.postMessage(body). The frame address
// and flag let the host decide whether to trust it.
struct ScriptMessage {
    QString name;
    QJsonValue body;
    QUrl frameUrl;
    bool isMainFrame = false;
};

// A web page in a widget: user scripts, the script-message bridge, in-place new windows, history and a load
// time-out. Keeps the web engine out of this header so that screens including it stay cheap to build.
class WebView : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultTimeoutMs = 60000;

    // Where the view's cookies, local storage and cache live: the shared profile, or memory only (for pages
    // that may carry a secret).
    enum class Storage { Shared, InMemory };

    explicit WebView(QWidget *parent = nullptr, Storage storage = Storage::Shared);
    ~WebView() override;

    // Loads the address; a load still running after timeoutMs is stopped and the failure page shown.
    void load(const QUrl &url, int timeoutMs = defaultTimeoutMs);
    // Any size: a document too large for the engine's own setHtml is served from memory.
    void loadHtml(const QString &html, const QUrl &baseUrl = {});
    void reload();
    void stop();

    QUrl url() const;
    QString title() const;
    bool isLoading() const { return m_loading; }
    bool canGoBack() const;
    void goBack();

    // Scripts take effect from the next document on.
    void addUserScript(const UserScript &script);
    void removeAllUserScripts();
    QList<UserScript> userScripts() const { return m_userScripts; }

    // Messages posted under a name that is not registered are dropped.
    void addScriptMessageHandler(const QString &name);
    void removeScriptMessageHandler(const QString &name);
    bool hasScriptMessageHandler(const QString &name) const { return m_handlerNames.contains(name); }

    // Runs in the main frame; `done` gets the script's result (an invalid variant when it had none).
    void evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> done = {});

    // Scroll bars of the page; on by default.
    void setShowsScrollIndicators(bool shows);

    // For a view that shows one document the app hands it: the page never goes anywhere else on its own
    // (scripts, refreshes), and a web address the member taps opens in the external browser. Off by default.
    void setStaysOnDocument(bool stays);

    QPointF scrollPosition() const;
    void setScrollPosition(const QPointF &position);
    QSizeF contentsSize() const;

    // The engine's widget, for callers that need to send it input.
    QWebEngineView *engineView() const { return m_view; }

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    // How far the current load has come, from 0 to 1 (the engine's percentage).
    void loadProgress(double progress);
    void loadTimedOut(const QUrl &url);
    void urlChanged(const QUrl &url);
    void scriptMessageReceived(const kit::ScriptMessage &message);
    // The page asked for a new window without a tap in the page itself, or for an address that is not web.
    void newWindowRefused(const QUrl &url);
    // A view that stays on its document was asked to go to this address and did not.
    void navigationRefused(const QUrl &url);

private:
    void installScripts();
    void onLoadFinished(bool ok);
    void onTimeout();
    void deliver(const ScriptMessage &message);

    QWebEngineView *m_view = nullptr;
    WebPage *m_page = nullptr;
    class QTimer *m_timeout = nullptr;
    QList<UserScript> m_userScripts;
    QStringList m_handlerNames;
    QUrl m_pendingUrl;
    QUrl m_largeDocument; // published by loadHtml, released by the next one
    bool m_loading = false;
    bool m_awaitingStart = false;
};

} // namespace kit

Q_DECLARE_METATYPE(kit::ScriptMessage)
