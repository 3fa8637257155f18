#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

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
} // namespace WebTest
