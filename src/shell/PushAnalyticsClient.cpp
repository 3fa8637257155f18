#include "PushAnalyticsClient.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPush, "tavrix.push")

namespace {
// A function-local static, so the slot is built on the first call and not during static
// initialisation.
std::unique_ptr<PushAnalyticsClient> &sharedSlot() {
    static std::unique_ptr<PushAnalyticsClient> client;
    return client;
}
} // namespace

PushAnalyticsClient &PushAnalyticsClient::shared() {
    auto &client = sharedSlot();
    if (!client)
        client = std::make_unique<LoggingPushAnalyticsClient>();
    return *client;
}

void PushAnalyticsClient::setShared(std::unique_ptr<PushAnalyticsClient> client) {
    sharedSlot() = std::move(client);
}

void LoggingPushAnalyticsClient::setLogEnabled(bool enabled) {
    qCDebug(lcPush) << "console logging" << enabled;
}

void LoggingPushAnalyticsClient::start(const QString &appKey, const QString &channel) {
    // The key identifies the deployment to the service; only its length is worth a log line.
    qCInfo(lcPush).noquote() << "started on channel" << channel << "with an app key of" << appKey.size()
                             << "characters";
}

void LoggingPushAnalyticsClient::registerForRemoteNotifications(
    const std::optional<QVariantMap> &launchOptions, std::function<void(bool granted)> completion) {
    qCInfo(lcPush) << "registering for remote notifications" << (launchOptions ? "with" : "without")
                   << "launch options";
    if (completion)
        completion(false); // no push service on the desktop
}

void LoggingPushAnalyticsClient::setAutoAlert(bool enabled) {
    qCDebug(lcPush) << "own alert" << enabled;
}

void LoggingPushAnalyticsClient::didReceiveRemoteNotification(const QVariantMap &userInfo) {
    qCInfo(lcPush) << "remote notification with" << userInfo.size() << "keys";
}
