/*
 * Builds the script given to pages and relays their messages. shimSource() wraps the channel
 * client and the bridge script in one function, built on the first call and cached. postMessage()
 * re-emits its arguments as one ScriptMessage.
 */
#include "ScriptBridge.h"

#include <QFile>

namespace {
// An unreadable resource logs a warning and returns an empty string, so the shim is built without
// that part.
QString resourceText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Web bridge: cannot read %s", qPrintable(path));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}
} // namespace

namespace kit {

QString ScriptBridge::channelName() {
    return QStringLiteral("tavrixBridge");
}

QString ScriptBridge::shimSource() {
    // One function scope keeps the channel client out of the page's globals.
    static const QString source =
        QStringLiteral("(function () {\n") + resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
        u'\n' + resourceText(QStringLiteral(":/web/bridge.js")) + QStringLiteral("\n})();\n");
    return source;
}

void ScriptBridge::postMessage(const QString &name, const QJsonValue &body, const QString &frameUrl,
                               bool isMainFrame) {
    Q_EMIT messagePosted(ScriptMessage{name, body, QUrl(frameUrl), isMainFrame});
}

} // namespace kit
