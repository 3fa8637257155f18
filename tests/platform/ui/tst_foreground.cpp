// The app's return to the foreground: told once per trip away, whatever state it went through.
#include "platform/ui/Application.h"

#include <QSignalSpy>
#include <QTest>

class tst_foreground : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void returnIsToldOncePerTripAway_data();
    void returnIsToldOncePerTripAway();
};

// Each row lists the states fed after the app is made active, and how many willEnterForeground
// signals they should give. For example, "deeper and back" passes through inactive, hidden and
// suspended but counts one return, because only the final active ends that trip away.
void tst_foreground::returnIsToldOncePerTripAway_data() {
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("returns");
    const int active = Qt::ApplicationActive;
    const int inactive = Qt::ApplicationInactive;
    const int hidden = Qt::ApplicationHidden;
    const int suspended = Qt::ApplicationSuspended;
    QTest::newRow("active again without leaving") << QList<int>{active, active} << 0;
    QTest::newRow("one trip away") << QList<int>{inactive, active} << 1;
    QTest::newRow("deeper and back") << QList<int>{inactive, hidden, suspended, active} << 1;
    QTest::newRow("two trips") << QList<int>{inactive, active, hidden, active} << 2;
    QTest::newRow("away, not back") << QList<int>{inactive, hidden} << 0;
}

void tst_foreground::returnIsToldOncePerTripAway() {
    QFETCH(QList<int>, states);
    QFETCH(int, returns);
    kit::Application *application = kit::Application::shared();
    // The shared instance may still hold the state an earlier row left it in, so each row starts
    // from Active; the spy is created afterwards so this change is not counted.
    application->applicationStateDidChange(Qt::ApplicationActive);
    QSignalSpy spy(application, &kit::Application::willEnterForeground);
    for (int state : states)
        application->applicationStateDidChange(Qt::ApplicationState(state));
    QCOMPARE(spy.count(), returns);
    // isActive follows only the last state: "away, not back" ends hidden, so it is false.
    QCOMPARE(application->isActive(), states.last() == Qt::ApplicationActive);
}

QTEST_MAIN(tst_foreground)
#include "tst_foreground.moc"
