#pragma once

#include <QWebEnginePage>
#include <QWebEngineScript>

#include <functional>

namespace kit {

class ScriptBridge;

// The page behind every WebView: new-window requests from the member's taps load in place, and the script
// bridge is published on the page's web channel.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    // The script world of the input tracker, apart from the page's own scripts.
    static constexpr quint32 inputTrackerWorld = QWebEngineScript::ApplicationWorld;

    // Where the page may go. A browsing page follows its links; a page that shows one document the app gave
    // it never leaves that document: no script, refresh or link carries it away, and a web address the member
    // taps (a link, a new window) opens in the external browser instead.
    enum class Navigation { Browse, StayOnDocument };

    explicit WebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    void setNavigation(Navigation navigation) { m_navigation = navigation; }
    Navigation navigation() const { return m_navigation; }

    ScriptBridge *bridge() const { return m_bridge; }
    // Runs in the main frame at document creation, in inputTrackerWorld; new windows depend on it.
    static QString inputTrackerSource();

Q_SIGNALS:
    // A new window the page asked for and did not get (no tap in the page itself, or not a web address).
    void newWindowRefused(const QUrl &url);
    // A page that stays on its document was asked to go elsewhere and did not.
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    // Runs `tapped` if the member's latest tap or key press went to the page itself.
    void ifTappedInPage(std::function<void()> tapped, std::function<void()> otherwise);
    void openOutside(const QUrl &url);

    ScriptBridge *m_bridge = nullptr;
    Navigation m_navigation = Navigation::Browse;
};

} // namespace kit
