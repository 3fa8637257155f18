#pragma once

#include <QObject>
#include <QPointer>

class QTimer;

namespace kit {

class ViewController;

// A wait that counts only while the member sees it: its screen is the frontmost one (no screen: any) in an
// active app. It starts over from the full interval whenever the screen comes back, so a moment meant to be
// looked at is never spent behind a cover or in another app.
class SeenTimer : public QObject {
    Q_OBJECT
public:
    SeenTimer(int intervalMs, QObject *parent = nullptr);

    // The screen the wait must be seen on; none: only the app's being active counts.
    void setScreen(ViewController *screen);
    // Arms the wait (again from the start); it counts whenever it is seen, until it elapses or is stopped.
    void start();
    void stop();
    // True from start() until elapsed() or stop().
    bool isActive() const { return m_armed; }
    // The member sees the screen now.
    bool isSeen() const;

Q_SIGNALS:
    void elapsed();
    // The member sees the screen again after a time away from it (armed or not).
    void seenAgain();

private:
    void frontChanged();
    void count();

    QTimer *m_timer = nullptr;
    QPointer<ViewController> m_screen;
    bool m_armed = false;
    bool m_seen = false;
};

} // namespace kit
