#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// The analytics and push-notification service client. The real service lives outside this system; the app
// only starts it, registers for pushes and hands it the pushes it receives, and reads nothing back.
class PushAnalyticsClient {
public:
    virtual ~PushAnalyticsClient() = default;

    virtual void setLogEnabled(bool enabled) = 0;
    virtual void start(const QString &appKey, const QString &channel) = 0;
    // The launch options when the app was launched with any; the completion reports the registration.
    virtual void registerForRemoteNotifications(const std::optional<QVariantMap> &launchOptions,
                                                std::function<void(bool granted)> completion) = 0;
    // The client's own alert for a push that arrives while the app is in front.
    virtual void setAutoAlert(bool enabled) = 0;
    virtual void didReceiveRemoteNotification(const QVariantMap &userInfo) = 0;

    static PushAnalyticsClient &shared();
    static void setShared(std::unique_ptr<PushAnalyticsClient> client);
};

// Stands in for the service: writes what it is asked to its log category, never the notification's content.
class LoggingPushAnalyticsClient : public PushAnalyticsClient {
public:
    void setLogEnabled(bool enabled) override;
    void start(const QString &appKey, const QString &channel) override;
    void registerForRemoteNotifications(const std::optional<QVariantMap> &launchOptions,
                                        std::function<void(bool granted)> completion) override;
    void setAutoAlert(bool enabled) override;
    void didReceiveRemoteNotification(const QVariantMap &userInfo) override;
};
