#pragma once

#include <QFlags>
#include <QVariantMap>
#include <functional>

// A notification as the system's notification centre hands it over: how it was triggered and its content's
// user info.
struct UserNotification {
    enum class Trigger { Push, Local };
    Trigger trigger = Trigger::Local;
    QVariantMap userInfo;
};

enum class PresentationOption { Badge = 1, Sound = 2, Alert = 4 };
Q_DECLARE_FLAGS(PresentationOptions, PresentationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(PresentationOptions)

class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;
    // A notification arrives while the app is in front; the completion says how to show it.
    virtual void willPresentNotification(const UserNotification &notification,
                                         const std::function<void(PresentationOptions)> &completion) = 0;
    // The person opened a notification.
    virtual void didReceiveNotificationResponse(const UserNotification &notification,
                                                const std::function<void()> &completion) = 0;
};

// The current notification centre. The desktop delivers no notifications by itself; whatever source the app
// gains later hands them to the delegate through here.
class UserNotificationCenter {
public:
    static UserNotificationCenter &current();

    UserNotificationCenterDelegate *delegate() const { return m_delegate; }
    void setDelegate(UserNotificationCenterDelegate *delegate) { m_delegate = delegate; }

private:
    UserNotificationCenterDelegate *m_delegate = nullptr;
};
