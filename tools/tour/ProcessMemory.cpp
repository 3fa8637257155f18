/*
 * Measures the memory of this process and of the processes descended from it by reading Linux
 * /proc. parents() builds a map from each running pid to its parent out of every /proc/PID/stat.
 * now() climbs each pid's chain of parents to decide whether it descends from this process without
 * passing through an excluded pid, then adds up memoryKiB of each such helper. The KiB figures are
 * divided by 1024 to give MiB.
 */
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

namespace {
// "Pss:" of /proc/PID/smaps_rollup, else "VmRSS:" of /proc/PID/status, in KiB; 0 when the process is gone.
qint64 memoryKiB(qint64 pid) {
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    const auto field = [](const QString &path, const QByteArray &name) -> qint64 {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith(name))
                return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
        return -1;
    };
    const qint64 pss = field(base + QStringLiteral("smaps_rollup"), "Pss:");
    // When smaps_rollup cannot be read or has no Pss line, VmRSS is used instead; qMax turns the
    // -1 of a missing status file into 0.
    return pss >= 0 ? pss : qMax<qint64>(0, field(base + QStringLiteral("status"), "VmRSS:"));
}

// The parent of each running process, from /proc/PID/stat (the field after the parenthesised name).
QHash<qint64, qint64> parents() {
    QHash<qint64, qint64> parentOf;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The name in parentheses can hold spaces or ')', so the split starts after the last ')';
        // +2 skips ") ", leaving the state as field 0 and the parent pid as field 1.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        parentOf.insert(pid, fields.value(1).toLongLong());
    }
    return parentOf;
}
} // namespace

ProcessMemory ProcessMemory::now(const QList<qint64> &notHelpers) {
    const qint64 self = QCoreApplication::applicationPid();
    const QHash<qint64, qint64> parentOf = parents();
    const auto isHelper = [&](qint64 pid) {
        // The climb stops at pid 1 or at a pid missing from the map (value 0). Excluded pids are
        // checked before the parent test, so an excluded child of this process and everything
        // below it are not counted.
        for (qint64 up = pid; up > 1; up = parentOf.value(up, 0)) {
            if (notHelpers.contains(up))
                return false;
            if (parentOf.value(up) == self)
                return true;
        }
        return false;
    };
    ProcessMemory memory;
    memory.appMiB = memoryKiB(self) / 1024.0;
    for (auto it = parentOf.constBegin(); it != parentOf.constEnd(); ++it)
        if (isHelper(it.key())) {
            ++memory.helpers;
            memory.helpersMiB += memoryKiB(it.key()) / 1024.0;
        }
    return memory;
}
