#pragma once

#include "support/LocalPageServer.h"
#include "support/TestEnvironment.h"
#include "support/WebTest.h"
#include "support/screen/ScreenHost.h"

#include "app/view/FullScreenWebController.h"
#include "platform/ui/ViewController.h"
#include "platform/web/ExternalBrowser.h"
#include "platform/web/WebView.h"

#include <QSignalSpy>
#include <QTest>

// Web screens pushed onto a plain root screen in the screen host's phone window.
namespace WebScreenHost {

// Once per test binary: the screen host without the demo platform, and every site of the app on the local
// page server.
[[nodiscard]] inline bool setUp(ScreenHost &screens, LocalPageServer &server) {
    if (!screens.start(ScreenHost::Platform::None) || !server.start())
        return false;
    TestEnvironment::useBaseUrl(server.url(QString()).toString());
    return true;
}

struct Host {
    ScreenHost &screens;
    NavigationController *navigation = nullptr;

    explicit Host(ScreenHost &screenHost) : screens(screenHost) {
        screens.show(new kit::ViewController());
        navigation = screens.navigation();
    }
    kit::Window &window() const { return *screens.window(); }
    // Pushes a new full-screen web page for `url` and waits until its first load has finished.
    FullScreenWebController *push(const QUrl &url) {
        auto *screen = new FullScreenWebController();
        screen->setUrlStr(url.toString());
        screens.push(screen);
        if (!waitForLoad(screen))
            return nullptr;
        return screen;
    }
    static bool waitForLoad(BaseWebController *screen) {
        if (!screen->hasWebView())
            return false;
        QSignalSpy finished(screen->webView(), &kit::WebView::loadFinished);
        return finished.wait(60000);
    }
};

using WebTest::clickElement;
using WebTest::evaluate;

} // namespace WebScreenHost
