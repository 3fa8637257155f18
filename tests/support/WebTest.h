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
// slows the web engine's many small tasks down to seconds per page.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 20000) {
    if (done())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.hasExpired(timeoutMs))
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

inline QVariant evaluate(kit::WebView *view, const QString &script) {
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!waitUntil([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return result;
}

// Taps the view at `point` (in the view's coordinates) as a user would, with the mouse.
inline bool tap(kit::WebView *view, const QPoint &point) {
    QWidget *target = view->engineView()->focusProxy();
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    return true;
}

// Taps the middle of the element with that id; false when it is not shown.
inline bool clickElement(kit::WebView *view, const QString &id) {
    const QVariantList box =
        evaluate(
            view,
            QStringLiteral(
                "(function(){var e=document.getElementById('%1'); if (!e) return [];"
                "var r=e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];})()")
                .arg(id))
            .toList();
    return box.size() == 2 && tap(view, QPointF(box.at(0).toDouble(), box.at(1).toDouble()).toPoint());
}
} // namespace WebTest
