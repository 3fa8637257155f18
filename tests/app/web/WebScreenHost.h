#pragma once

#include "support/LocalPageServer.h"
#include "support/TestEnvironment.h"
#include "support/WebTest.h"

#include "app/view/FullScreenWebController.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/ExternalBrowser.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <functional>
#include <memory>

// A phone window whose navigation stack holds a plain root screen, for pushing web screens onto it.
namespace WebScreenHost {

// Once per test binary: private settings, an in-memory secret store, a throw-away browsing profile, no
// animations, and every site of the app on the local page server.
inline void setUp(LocalPageServer &server) {
    TestEnvironment::init();
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    kit::WebProfile::setOffTheRecord(true);
    kit::Animations::setEnabled(false);
    QVERIFY(server.start());
    TestEnvironment::useBaseUrl(server.url(QString()).toString());
}

struct Host {
    kit::Window window;
    kit::NavigationController *navigation = nullptr;

    Host() {
        navigation = new kit::NavigationController(new kit::ViewController());
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    // Pushes a new full-screen web page for `url` and waits until its first load has finished.
    FullScreenWebController *push(const QUrl &url) {
        auto *screen = new FullScreenWebController();
        screen->setUrlStr(url.toString());
        navigation->pushViewController(screen, false);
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
