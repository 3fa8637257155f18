#include "NetworkBaseable.h"

#include "app/model/AppConfig.h"
#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"

#include <QPointer>
#include <QUrl>

kit::FormFields formFields(const QVariantMap &parameters) {
    kit::FormFields fields;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        fields.append({it.key(), it.value()});
    return fields;
}

namespace {
// One address segment that no text can break out of: reserved characters are encoded. "." and ".." cannot be
// kept as a segment at all (addresses resolve them), so they make the address invalid instead.
std::optional<QString> pathSegment(const QString &text) {
    if (text == u"." || text == u"..")
        return std::nullopt;
    return QString::fromLatin1(kit::HttpClient::percentEncode(text));
}
} // namespace

NetworkBaseable::NetworkBaseable(const QString &relativeURL, RequestMethod method)
    : m_relativeURL(relativeURL), m_requestMethod(method) {}

bool NetworkBaseable::isDropDown() const {
    const QVariant value = property("isDropDown");
    return value.isValid() ? value.toBool() : true;
}

void NetworkBaseable::setDropDown(bool isDropDown) {
    setProperty("isDropDown", isDropDown);
}

kit::HttpClient::Completion NetworkBaseable::replyHandler(std::shared_ptr<RequestRun> run) {
    const std::shared_ptr<NetworkBaseable> holder = weak_from_this().lock();
    const QPointer<NetworkBaseable> self(this);
    return [self, holder, run](const kit::JsonReply &reply) {
        run->setHttpStatus(reply.httpStatus);
        if (self)
            self->finishReply(reply, *run);
        run->hideOverlay();
    };
}

RequestInfo NetworkBaseable::requestInfo() const {
    RequestInfo info;
    info.parameters = ownParameters();
    info.parameters.insert(QStringLiteral("api_key"), AppConfig::shared().apiKey);
    if (const std::optional<UserAccount> account = UserAccount::load()) {
        info.parameters.insert(QStringLiteral("username"), account->playerName);
        info.parameters.insert(QStringLiteral("token"), account->token);
        info.token = account->token;
    }
    QString address = apiBaseURL() + m_relativeURL;
    // Each extra segment is encoded whole, so typed text cannot add segments, a query or a fragment.
    for (const QString &segment : extraPathSegments()) {
        const std::optional<QString> encoded = pathSegment(segment);
        if (!encoded)
            return {QString(), m_requestMethod, info.parameters};
        address += u'/' + *encoded;
    }
    info.address = address;
    info.method = m_requestMethod;
    return info;
}
