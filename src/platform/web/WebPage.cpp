#include "WebPage.h"

#include "platform/web/ScriptBridge.h"
#include "platform/web/WebProfile.h"

#include <QWebChannel>
#include <QWebEngineNewWindowRequest>

namespace kit {

WebPage::WebPage(QObject *parent)
    : QWebEnginePage(WebProfile::shared(), parent), m_bridge(new ScriptBridge(this)) {
    auto *channel = new QWebChannel(this);
    channel->registerObject(ScriptBridge::channelName(), m_bridge);
    setWebChannel(channel);
    // A page that asks for a new window ("_blank", window.open) gets the address here instead.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        if (request.requestedUrl().isValid())
            load(request.requestedUrl());
    });
}

} // namespace kit
