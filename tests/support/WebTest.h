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
} // namespace WebTest
