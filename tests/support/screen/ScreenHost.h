#pragma once

#include "support/DemoPlatform.h"

#include "app/view/NavigationController.h"
#include "app/view/ProgressHUDFeedback.h"
#include "platform/ui/Window.h"

#include <QStringList>
#include <functional>
#include <memory>

class TabBarController;

// One host for a screen under test: a phone window with a navigation stack, the app's images, classes and
// toasts wired as at start-up, the demo platform with its switches, and a logged-in member in one line.
//
//     ScreenHost m_host;                                  // a member of the test object
//     initTestCase(): QVERIFY(m_host.start());
//     init():         QVERIFY(m_host.reset());
//     a test:         m_host.logIn(); auto *screen = m_host.show(new WithdrawalController);
//                     m_host.demo.setFault(u"manualWithdraw"_s, u"slow"_s, 1, 800);
class ScreenHost {
public:
    ScreenHost();
    ~ScreenHost();
    ScreenHost(const ScreenHost &) = delete;
    ScreenHost &operator=(const ScreenHost &) = delete;

    // What the app talks to: the demo platform, or nothing, for a test that points the app at pages of its
    // own (its addresses are then the test's to set, and reset() leaves them).
    enum class Platform { Demo, None };
    // Where web pages keep their storage: in memory, or on disk as in the app.
    enum class WebStorage { InMemory, OnDisk };

    // Once per test binary: environment, images, class registry, toasts, the demo platform (if any) started.
    [[nodiscard]] bool start(Platform platform = Platform::Demo, WebStorage storage = WebStorage::InMemory);
    // Before each test: the demo platform (if any) back at its seed and the app pointed at it, nobody logged
    // in, secrets in memory, no window.
    [[nodiscard]] bool reset();

    DemoPlatform demo;

    // A new window whose navigation stack has `root` at its bottom; the screen is returned for chaining.
    template <typename Screen> Screen *show(Screen *root) {
        showRoot(root);
        return root;
    }
    // A new window with the app's tab bar, the tab at `index` opened by a tap; its stack becomes
    // navigation(). `beforeTap` sees the tabs made but not yet shown, to set up what the first tap loads.
    TabBarController *showTabs(int index, const std::function<void(TabBarController *)> &beforeTap = {});
    // Pushes onto the stack without animation and gives the screen back.
    template <typename Screen> Screen *push(Screen *screen) {
        pushScreen(screen);
        return screen;
    }
    kit::Window *window() const { return m_window.get(); }
    NavigationController *navigation() const { return m_navigation; }
    kit::ViewController *topScreen() const;
    int stackDepth() const;

    // Logs the member in at the platform and stores the login as the app does; the token.
    QString logIn(const QString &user = DemoPlatform::demoUser,
                  const QString &password = DemoPlatform::demoPassword);

    // What a person sees of the overlays on the window.
    QStringList overlayTexts() const;
    bool waitOverlayShown() const;
    // Waits until no wait overlay is up (true) or 20 s pass.
    bool waitForIdle(int timeoutMs = 20000) const;

private:
    void showWindow(kit::ViewController *root);
    void showRoot(kit::ViewController *root);
    void pushScreen(kit::ViewController *screen);

    Platform m_platform = Platform::Demo;
    std::unique_ptr<kit::Window> m_window;
    NavigationController *m_navigation = nullptr;
    ProgressHUDFeedback m_feedback;
};
