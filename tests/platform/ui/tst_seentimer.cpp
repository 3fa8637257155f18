// A wait the member must see: it does not pass while its screen is covered or the app is in the background,
// and runs its full interval again once the screen is seen.
#include "platform/ui/Animations.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SeenTimer.h"
#include "platform/ui/Window.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace kit;

namespace {
// One interval for every case; the waits below are multiples of it, so 3 × 300 = 900 ms pass while
// away, well past when an unhindered timer would fire.
constexpr int intervalMs = 300;
enum class Away { Covered, Inactive };
} // namespace

// Lets QFETCH carry an Away value out of the data table.
Q_DECLARE_METATYPE(Away)

class SeenTimerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        // Each case starts active, since the background row leaves the app inactive if a check
        // fails before comeBack() runs.
        Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
        m_window = std::make_unique<Window>();
        m_screen = new ViewController;
        // The screen sits inside a navigation controller so that leave(Covered) can push another
        // screen over it.
        m_window->setRootViewController(new NavigationController(m_screen));
        m_window->makeKeyAndVisible();
        QVERIFY(m_screen->isFrontmost());
    }
    void cleanup() { m_window.reset(); }

    void elapsesOnceSeenForItsInterval() {
        SeenTimer timer(intervalMs);
        timer.setScreen(m_screen);
        QSignalSpy elapsed(&timer, &SeenTimer::elapsed);
        QElapsedTimer clock;
        clock.start();
        timer.start();
        QVERIFY(timer.isActive());
        // QTRY_COMPARE keeps the event loop running while it polls, which is what lets the timer
        // fire at all.
        QTRY_COMPARE(elapsed.size(), 1);
        // The signal must not come early: with 300 ms, a firing after 120 ms fails here.
        QVERIFY(clock.elapsed() >= intervalMs);
        // The timer fires once and is then no longer active.
        QVERIFY(!timer.isActive());
    }

    void waitsWhileAway_data() {
        QTest::addColumn<Away>("away");
        QTest::newRow("covered by another screen") << Away::Covered;
        QTest::newRow("the app in the background") << Away::Inactive;
    }
    void waitsWhileAway() {
        QFETCH(const Away, away);
        SeenTimer timer(intervalMs);
        timer.setScreen(m_screen);
        QSignalSpy elapsed(&timer, &SeenTimer::elapsed);
        QSignalSpy seenAgain(&timer, &SeenTimer::seenAgain);
        leave(away);
        QVERIFY(!timer.isSeen());
        timer.start();
        // Three intervals pass with the event loop running; a timer that counted while away would
        // already have fired at 300 ms.
        QTest::qWait(3 * intervalMs);
        QCOMPARE(elapsed.size(), 0);
        // While away the wait is held, not dropped.
        QVERIFY(timer.isActive());
        // The clock starts just before coming back, so the check below proves the whole interval
        // runs again from the moment the screen is seen.
        QElapsedTimer clock;
        clock.start();
        comeBack(away);
        QVERIFY(timer.isSeen());
        QCOMPARE(seenAgain.size(), 1);
        QTRY_COMPARE(elapsed.size(), 1);
        QVERIFY(clock.elapsed() >= intervalMs);
    }

    void stopEndsTheWait() {
        SeenTimer timer(intervalMs);
        QSignalSpy elapsed(&timer, &SeenTimer::elapsed);
        timer.start();
        timer.stop();
        QVERIFY(!timer.isActive());
        // Two intervals with the event loop running give a stray firing time to show up.
        QTest::qWait(2 * intervalMs);
        QCOMPARE(elapsed.size(), 0);
    }

private:
    void leave(Away away) {
        if (away == Away::Covered)
            m_screen->navigationController()->pushViewController(new ViewController, false);
        else
            Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    }
    void comeBack(Away away) {
        if (away == Away::Covered)
            m_screen->navigationController()->popViewControllerAnimated(false);
        else
            Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    }

    std::unique_ptr<Window> m_window;
    ViewController *m_screen = nullptr;
};

QTEST_MAIN(SeenTimerTest)
#include "tst_seentimer.moc"
