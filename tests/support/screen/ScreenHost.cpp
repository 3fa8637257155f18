/*
 * Hosts the app's screens in a test window. start() does the once-per-binary wiring and starts the
 * demo platform if asked, and reset() brings back a blank state before each test. The show methods
 * build a fresh window whose navigation stack push, topScreen and stackDepth then use.
 * RequestFeedback points at this host's feedback object from start() until the destructor clears
 * it.
 */
#include "ScreenHost.h"

#include "support/OverlayProbe.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/network/RequestFeedback.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Animations.h"
#include "platform/ui/TabBar.h"
#include "platform/web/WebProfile.h"
#include "shell/AppImages.h"
#include "shell/AppRegistry.h"
#include "shell/TabBarController.h"

#include <QJsonObject>
#include <QTest>

ScreenHost::ScreenHost() = default;

ScreenHost::~ScreenHost() {
    // The window and every screen in it go before the shared feedback is unset.
    m_window.reset();
    RequestFeedback::setShared(nullptr);
}

bool ScreenHost::start(Platform platform, WebStorage storage) {
    TestEnvironment::init();
    kit::Animations::setEnabled(false);
    registerAppImages();
    registerAppClasses();
    kit::WebProfile::setOffTheRecord(storage == WebStorage::InMemory);
    RequestFeedback::setShared(&m_feedback);
    m_platform = platform;
    // With Platform::None nothing is started and start() succeeds.
    return platform == Platform::None || demo.start();
}

bool ScreenHost::reset() {
    // m_navigation pointed into the old window's tree, so it is cleared with it.
    m_window.reset();
    m_navigation = nullptr;
    if (m_platform == Platform::Demo) {
        if (!demo.reset())
            return false;
        // The configuration is shared, so it is pointed at the freshly reset platform's address
        // and key each time.
        TestEnvironment::useBaseUrl(demo.baseUrl(), demo.apiKey());
    }
    // Each test gets an empty in-memory secret store and no stored account, so nobody is logged
    // in.
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    UserAccount::remove();
    // A test's recording feedback takes the shared place and leaves it empty.
    RequestFeedback::setShared(&m_feedback);
    return true;
}

void ScreenHost::showWindow(kit::ViewController *root) {
    m_window.reset();
    m_window = std::make_unique<kit::Window>();
    m_window->setRootViewController(root);
    m_window->makeKeyAndVisible();
}

void ScreenHost::showRoot(kit::ViewController *root) {
    m_navigation = new NavigationController(root);
    showWindow(m_navigation);
}

TabBarController *ScreenHost::showTabs(int index, const std::function<void(TabBarController *)> &beforeTap) {
    auto *tabs = new TabBarController();
    tabs->loadViewIfNeeded();
    if (beforeTap)
        beforeTap(tabs);
    // qobject_cast gives null when that tab is not a NavigationController; pushScreen then
    // asserts, and topScreen and stackDepth report nothing.
    m_navigation = qobject_cast<NavigationController *>(tabs->viewControllers().at(index));
    showWindow(tabs);
    // The tab opens through a real click on its bar button, after beforeTap and after the window
    // is shown, so the tab loads as it does for a user.
    QTest::mouseClick(tabs->tabBar()->button(index), Qt::LeftButton);
    return tabs;
}

void ScreenHost::pushScreen(kit::ViewController *screen) {
    // Needs show() or showTabs() first.
    Q_ASSERT(m_navigation);
    m_navigation->pushViewController(screen, false);
}

kit::ViewController *ScreenHost::topScreen() const {
    return m_navigation ? m_navigation->topViewController() : nullptr;
}

int ScreenHost::stackDepth() const {
    return m_navigation ? int(m_navigation->viewControllers().size()) : 0;
}

QString ScreenHost::logIn(const QString &user, const QString &password) {
    const QJsonObject result = demo.call(QStringLiteral("login"), {{QStringLiteral("username"), user},
                                                                   {QStringLiteral("password"), password}})
                                   .value(QStringLiteral("result"))
                                   .toObject();
    // Built from the login reply's result fields and stamped with the current time; a failed login
    // leaves these empty, and that empty token is saved and returned.
    UserAccount account{result.value(QStringLiteral("playerName")).toString(),
                        result.value(QStringLiteral("playerId")).toString(),
                        result.value(QStringLiteral("token")).toString(), UserAccount::currentTime()};
    account.save();
    return account.token;
}

QStringList ScreenHost::overlayTexts() const {
    return OverlayProbe::overlayTexts(m_window.get());
}

bool ScreenHost::waitOverlayShown() const {
    return OverlayProbe::waitOverlayShown(m_window.get());
}

bool ScreenHost::waitForIdle(int timeoutMs) const {
    // Polls the overlay probe: true once no wait overlay shows, false if timeoutMs passes first.
    return QTest::qWaitFor([this] { return !waitOverlayShown(); }, timeoutMs);
}
