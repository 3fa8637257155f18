#pragma once

#include <QWebEnginePage>
#include <QWebEngineScript>

namespace kit {

class ScriptBridge;

// The page behind every WebView: new-window requests from the member's taps load in place, and the script
// bridge is published on the page's web channel.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    // The script world of the input tracker, apart from the page's own scripts.
    static constexpr quint32 inputTrackerWorld = QWebEngineScript::ApplicationWorld;

    explicit WebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    ScriptBridge *bridge() const { return m_bridge; }
    // Runs in the main frame at document creation, in inputTrackerWorld; new windows depend on it.
    static QString inputTrackerSource();

Q_SIGNALS:
    // A new window the page asked for and did not get (no tap in the page itself, or not a web address).
    void newWindowRefused(const QUrl &url);

private:
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);

    ScriptBridge *m_bridge = nullptr;
};

} // namespace kit
