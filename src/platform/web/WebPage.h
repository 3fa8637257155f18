#pragma once

#include <QWebEnginePage>

namespace kit {

class ScriptBridge;

// The page behind every WebView: new-window requests load in place, and the script bridge is published on
// the page's web channel.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QObject *parent = nullptr);

    ScriptBridge *bridge() const { return m_bridge; }

private:
    ScriptBridge *m_bridge = nullptr;
};

} // namespace kit
