/*
 * Counts one single-shot interval only while the app is active and the given screen, if any, is
 * frontmost. start and setScreen restart the QTimer through count(), which runs it only when
 * armed, seen and idle. Application's frontChanged stops it on a hide, so a return counts the full
 * interval again.
 */
#include "platform/ui/SeenTimer.h"

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

#include <QTimer>

namespace kit {

SeenTimer::SeenTimer(int intervalMs, QObject *parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    // The full interval at the least: a coarse timer may end a little early.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_armed = false;
        Q_EMIT elapsed();
    });
    connect(Application::shared(), &Application::frontChanged, this, &SeenTimer::frontChanged);
    // Seeded so the first frontChanged can tell a return from a stay.
    m_seen = isSeen();
}

void SeenTimer::setScreen(ViewController *screen) {
    m_screen = screen;
    m_seen = isSeen();
    m_timer->stop();
    count();
}

void SeenTimer::start() {
    m_armed = true;
    m_timer->stop();
    count();
}

void SeenTimer::stop() {
    m_armed = false;
    m_timer->stop();
}

bool SeenTimer::isSeen() const {
    return Application::shared()->isActive() && (!m_screen || m_screen->isFrontmost());
}

// Hidden, the wait stops; seen again, it starts over.
void SeenTimer::frontChanged() {
    // Read before m_seen is updated; seenAgain fires on a return even when the wait is not armed.
    const bool cameBack = !m_seen && isSeen();
    m_seen = isSeen();
    if (!m_seen)
        m_timer->stop();
    count();
    if (cameBack)
        Q_EMIT seenAgain();
}

void SeenTimer::count() {
    if (m_armed && isSeen() && !m_timer->isActive())
        m_timer->start();
}

} // namespace kit
