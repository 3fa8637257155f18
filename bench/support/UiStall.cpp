#include "support/UiStall.h"

#include <QFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

namespace bench {

Heartbeat::Heartbeat() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
}

void Heartbeat::start() {
    m_longest = 0;
    m_clock.start();
    m_last = 0;
    m_timer.start();
}

void Heartbeat::beat() {
    const qint64 now = m_clock.nsecsElapsed();
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
}

double Heartbeat::stop() {
    beat();
    m_timer.stop();
    return double(m_longest) / 1e6;
}

namespace {
// A "Vm…:  1234 kB" line of /proc/self/status, in bytes.
qint64 statusBytes(const QByteArray &key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key + ':')))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}
} // namespace

qint64 residentBytes() {
    return statusBytes("VmRSS");
}

qint64 peakResidentBytes() {
    return statusBytes("VmHWM");
}

bool resetPeakResident() {
    // Heap freed earlier goes back first, so that what the next step takes shows in the peak.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    // "5" sets the peak back to the current resident size.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace bench
