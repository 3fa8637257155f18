#include "AppDelegate.h"

#include "app/model/AppConfig.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/network/RequestFeedback.h"
#include "app/view/ProgressHUDFeedback.h"
#include "app/viewmodel/ApiErrMsgViewModel.h"
#include "app/viewmodel/LocalizableStringsViewModel.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/AppImages.h"
#include "shell/AppRegistry.h"
#include "shell/PushAnalyticsClient.h"
#include "shell/TabBarController.h"

#include <QApplication>
#include <QPointer>

namespace {
// Every text style, those of the home page and its bar first.
QList<QFont> textStyleFonts() {
    using Style = Theme::TextStyle;
    QList<QFont> fonts;
    for (const Style style :
         {Style::Body, Style::Callout, Style::HeadlineBold, Style::Caption, Style::Footnote, Style::Emphasis,
          Style::Subheading, Style::Headline, Style::Title, Style::LargeTitle})
        fonts.append(Theme::font(style));
    return fonts;
}
} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent) {}

AppDelegate::~AppDelegate() {
    if (UserNotificationCenter::current().delegate() == this)
        UserNotificationCenter::current().setDelegate(nullptr);
}

int AppDelegate::main(int argc, char *argv[]) {
    // Web views made after the application object need the shared contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrix"));
    configureProcess(QApplication::arguments());
    AppDelegate delegate;
    delegate.didFinishLaunching();
    return QApplication::exec();
}

void AppDelegate::configureProcess(const QStringList &arguments) {
    // The secret service answers while the rest starts up; the first screens wait for it.
    kit::SecureStore::setShared(std::make_unique<kit::KeychainSecureStore>());
    UserAccount::whenLoadable({});
    if (!kit::Screen::configureFromArguments(arguments))
        qWarning("Ignoring --screen: expected WIDTHxHEIGHT in points, for example 375x667.");
    AppConfig::shared().applyOverrides(arguments);
    // Replies hide the wait overlay and show toasts through this; without it the overlay would stay up.
    static ProgressHUDFeedback feedback;
    RequestFeedback::setShared(&feedback);
    registerAppImages();
    registerAppClasses();
}

bool AppDelegate::didFinishLaunching(const std::optional<QVariantMap> &launchOptions) {
    setupPushAndAnalytics(launchOptions);
    // A missing or broken resource leaves its holder empty; start-up goes on regardless.
    errMsgViewModel().loadBundledJSON();
    localizableStringsViewModel().loadBundledJSON();
    m_window = std::make_unique<kit::Window>();
    m_window->resize(kit::Screen::bounds().toSize());
    m_window->setWindowTitle(QStringLiteral("Tavrix"));
    // The tabs and the first tab's screen are built while the secret store answers, reading nothing of the
    // stored login. The window shows them once it has answered, on the app's own event loop, so the first
    // frame already shows that login (the home page's bar item) and no tap arrives before. The tab bar's
    // own wait, registered while it was built, ends an expired login first. What time is left of the
    // wait loads the fonts the screens draw with, which they would otherwise do on the way to that frame.
    m_window->setRootViewController(new TabBarController);
    auto *fontWarmUp = new kit::FontWarmUp(textStyleFonts(), QStringLiteral("登录 Aa0"), this);
    UserAccount::whenLoadable(
        [window = QPointer<kit::Window>(m_window.get()), fontWarmUp = QPointer<kit::FontWarmUp>(fontWarmUp)] {
            delete fontWarmUp;
            if (window)
                window->makeKeyAndVisible();
        });
    return true;
}

void AppDelegate::setupPushAndAnalytics(const std::optional<QVariantMap> &launchOptions) {
    PushAnalyticsClient &client = PushAnalyticsClient::shared();
    client.setLogEnabled(false);
    client.start(AppConfig::shared().analyticsAppKey, QStringLiteral("App Store"));
    UserNotificationCenter::current().setDelegate(this);
    client.registerForRemoteNotifications(launchOptions, [](bool) {});
}

ApiErrMsgViewModel &AppDelegate::errMsgViewModel() {
    if (!m_errMsgViewModel)
        m_errMsgViewModel = std::make_unique<ApiErrMsgViewModel>();
    return *m_errMsgViewModel;
}

LocalizableStringsViewModel &AppDelegate::localizableStringsViewModel() {
    if (!m_localizableStringsViewModel)
        m_localizableStringsViewModel = std::make_unique<LocalizableStringsViewModel>();
    return *m_localizableStringsViewModel;
}

void AppDelegate::willPresentNotification(const UserNotification &notification,
                                          const std::function<void(PresentationOptions)> &completion) {
    if (notification.trigger == UserNotification::Trigger::Push) {
        PushAnalyticsClient::shared().setAutoAlert(false);
        PushAnalyticsClient::shared().didReceiveRemoteNotification(notification.userInfo);
    }
    if (completion)
        completion(PresentationOption::Badge | PresentationOption::Sound | PresentationOption::Alert);
}

void AppDelegate::didReceiveNotificationResponse(const UserNotification &notification,
                                                 const std::function<void()> &completion) {
    if (notification.trigger == UserNotification::Trigger::Push)
        PushAnalyticsClient::shared().didReceiveRemoteNotification(notification.userInfo);
    if (completion)
        completion();
}
