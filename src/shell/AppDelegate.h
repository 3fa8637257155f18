#pragma once

#include "shell/UserNotificationCenter.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class ApiErrMsgViewModel;
class LocalizableStringsViewModel;

namespace kit {
class Window;
}

// Start-up of the app in one pass, then the delegate of the notification centre for the rest of the run.
class AppDelegate : public QObject, public UserNotificationCenterDelegate {
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The program entry: the application object, process set-up, start-up, then the event loop.
    static int main(int argc, char *argv[]);
    // Process-wide set-up before any screen exists: screen size, deployment overrides, the secret store and
    // the name registries.
    static void configureProcess(const QStringList &arguments);

    // Start-up on an existing application object; always true. The window shows its tabs, built at once,
    // once the stored login has been read (at once when the store answers at once).
    bool didFinishLaunching(const std::optional<QVariantMap> &launchOptions = std::nullopt);
    void setupPushAndAnalytics(const std::optional<QVariantMap> &launchOptions);

    kit::Window *window() const { return m_window.get(); }
    ApiErrMsgViewModel &errMsgViewModel();
    LocalizableStringsViewModel &localizableStringsViewModel();

    void willPresentNotification(const UserNotification &notification,
                                 const std::function<void(PresentationOptions)> &completion) override;
    void didReceiveNotificationResponse(const UserNotification &notification,
                                        const std::function<void()> &completion) override;

private:
    std::unique_ptr<kit::Window> m_window;
    std::unique_ptr<ApiErrMsgViewModel> m_errMsgViewModel;
    std::unique_ptr<LocalizableStringsViewModel> m_localizableStringsViewModel;
};
