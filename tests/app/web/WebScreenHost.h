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

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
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
        return finished.wait(20000);
    }
};

inline QVariant evaluate(kit::WebView *view, const QString &script) {
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!WebTest::waitUntil([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}

// Clicks the middle of the element with that id as a user would, with the mouse; false when it is not shown.
inline bool clickElement(kit::WebView *view, const QString &id) {
    const QVariantList box =
        evaluate(
            view,
            QStringLiteral(
                "(function(){var e=document.getElementById('%1'); if (!e) return [];"
                "var r=e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];})()")
                .arg(id))
            .toList();
    QWidget *target = view->engineView()->focusProxy();
    if (box.size() != 2 || !target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {},
                      QPointF(box.at(0).toDouble(), box.at(1).toDouble()).toPoint());
    return true;
}

} // namespace WebScreenHost
