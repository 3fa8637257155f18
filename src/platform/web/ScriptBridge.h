#pragma once

#include "platform/web/WebView.h"

#include <QJsonValue>
#include <QObject>

namespace kit {

// The object a page reaches over the web channel; the document-creation shim calls postMessage for each
// message a page posts, together with the posting frame's address.
class ScriptBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Name under which the shim looks the object up on the channel.
    static QString channelName();
    // The shim, with the channel's client library inlined, as one script.
    static QString shimSource();

    Q_INVOKABLE void postMessage(const QString &name, const QJsonValue &body, const QString &frameUrl,
                                 bool isMainFrame);

Q_SIGNALS:
    void messagePosted(const kit::ScriptMessage &message);
};

} // namespace kit
