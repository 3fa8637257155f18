#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace bench {

// A 1 ms heartbeat on the UI thread. The longest gap between two beats is the longest the member waited for
// anything there (a tap, a paint, a spinner's turn) while it ran.
class Heartbeat {
public:
    Heartbeat();
    void start();
    // Stops and gives the longest gap in ms, the time since the last beat included.
    double stop();
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

private:
    void beat();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The process's resident memory in bytes (Linux; 0 elsewhere): now, and its peak since the last
// resetPeak() (since the start when the kernel cannot reset it).
qint64 residentBytes();
qint64 peakResidentBytes();
bool resetPeakResident();

} // namespace bench
