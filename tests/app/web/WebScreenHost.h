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

// The script's answer, or "<no answer>" when none came in time. A late answer lands in shared state that
// outlives this call.
inline QVariant evaluate(kit::WebView *view, const QString &script, int timeoutMs = 30000) {
    struct Answer {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    view->evaluateJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
    });
    if (!WebTest::waitUntil([&] { return answer->done; }, timeoutMs))
        return QStringLiteral("<no answer>");
    return answer->value;
}

// Waits until `script` answers true in the page or `done` holds, asking again every few milliseconds. One
// question at a time: the next is asked only after the last one was answered.
inline bool waitForPage(
    kit::WebView *view, const QString &script, int timeoutMs,
    const std::function<bool()> &done = [] { return false; }) {
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(timeoutMs)) {
        if (done() || evaluate(view, script).toBool())
            return true;
        WebTest::spin(20);
    }
    return false;
}

// Waits until the element with that id can take a person's click: the document is complete, the element
// has a box, the view that takes the input is shown, and the page has painted two frames since, so that
// the engine routes the click to what the page shows. Under load each of these can take seconds.
inline bool waitUntilReadyForInput(kit::WebView *view, const QString &id, int timeoutMs = 60000) {
    const QString probe =
        QStringLiteral(
            "(function(){var e=document.getElementById('%1');"
            "if (document.readyState !== 'complete' || !e) return false;"
            "var r=e.getBoundingClientRect(); if (r.width <= 0 || r.height <= 0) return false;"
            "if (window.tavrixPainted) return true;"
            "if (!window.tavrixPainting) { window.tavrixPainting = true; requestAnimationFrame(function(){"
            " requestAnimationFrame(function(){ window.tavrixPainted = true; }); }); }"
            "return false;})()")
            .arg(id);
    QElapsedTimer clock;
    clock.start();
    if (!WebTest::waitUntil(
            [&] {
                QWidget *target = view->engineView()->focusProxy();
                return target && target->isVisible();
            },
            timeoutMs))
        return false;
    return waitForPage(view, probe, int(qMax<qint64>(0, timeoutMs - clock.elapsed())));
}

// Clicks the middle of the element with that id as a user would, with the mouse, once the page is ready for
// it, and waits until the page has seen the press; false when the element is not shown or the press never
// arrives.
inline bool clickElement(kit::WebView *view, const QString &id) {
    if (!waitUntilReadyForInput(view, id))
        return false;
    const QVariantList box =
        evaluate(view,
                 QStringLiteral("(function(){var e=document.getElementById('%1');"
                                "window.tavrixPressed = false;"
                                "e.addEventListener('mousedown', function(){ window.tavrixPressed = true; });"
                                "var r=e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + "
                                "r.height / 2];})()")
                     .arg(id))
            .toList();
    QWidget *target = view->engineView()->focusProxy();
    if (box.size() != 2 || !target)
        return false;
    const QUrl before = view->url();
    QTest::mouseClick(target, Qt::LeftButton, {},
                      QPointF(box.at(0).toDouble(), box.at(1).toDouble()).toPoint());
    // A link may leave the page before the question is answered: a new address counts as seen too.
    return waitForPage(view, QStringLiteral("window.tavrixPressed === true"), 60000,
                       [&] { return view->url() != before; });
}

} // namespace WebScreenHost
