#pragma once

#include "platform/web/WebView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <functional>

// Web-view tests need shared GL contexts before the application object exists, which QTEST_MAIN cannot
// arrange: include this header in the test's source, and it runs before main().
namespace WebTest {
static void shareContexts() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareContexts)

// Waits in a real event loop until `done` holds. QTest's waits sleep between rounds of events, which
// slows the web engine's many small tasks down to seconds per page. `done` may itself wait (ask the page
// something): it is never entered again while it runs. The time-out only ends a wait that failed: a loaded
// machine can take many seconds for a page.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 60000) {
    if (done())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    bool checking = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (checking)
            return;
        checking = true;
        const bool finished = done() || clock.hasExpired(timeoutMs);
        checking = false;
        if (finished)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return done();
}
// Lets the event loop run for a while, for checking that something does not happen.
inline void spin(int ms) {
    waitUntil([] { return false; }, ms);
}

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

// Taps the view at `point` (in the view's coordinates) as a user would, with the mouse.
inline bool tap(kit::WebView *view, const QPoint &point) {
    QWidget *target = view->engineView()->focusProxy();
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    return true;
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
} // namespace WebTest
