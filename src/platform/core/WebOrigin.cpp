#include "WebOrigin.h"

namespace kit {

namespace {
int defaultPort(const QString &scheme) {
    if (scheme == u"http")
        return 80;
    if (scheme == u"https")
        return 443;
    return -1;
}
} // namespace

WebOrigin WebOrigin::of(const QUrl &url) {
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    // An address without a host, such as a relative path, gives the empty origin, which serializes
    // as "null".
    if (!url.isValid() || host.isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    return WebOrigin{scheme, host, url.port(defaultPort(scheme))};
}

QString WebOrigin::serialized() const {
    if (!isValid())
        return QStringLiteral("null");
    // A host containing a colon is an IPv6 address and needs brackets to stay readable next to the
    // port: ::1 becomes [::1].
    const QString name = host.contains(u':') ? u'[' + host + u']' : host;
    const QString origin = scheme + QStringLiteral("://") + name;
    return port < 0 || port == defaultPort(scheme) ? origin : origin + u':' + QString::number(port);
}

} // namespace kit
