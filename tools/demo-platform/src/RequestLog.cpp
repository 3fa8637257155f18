/*
 * Keeps a mutex-guarded JSON array of request entries, oldest first and capped at 5000. entries
 * hands out the whole array, countPath counts entries by path prefix, and clear empties it.
 */
#include "RequestLog.h"

namespace {
constexpr int maxEntries = 5000;
}

void RequestLog::append(const QJsonObject &entry) {
    std::lock_guard guard(m_mutex);
    if (m_entries.size() >= maxEntries)
        m_entries.removeFirst();
    m_entries.append(entry);
}

QJsonArray RequestLog::entries() {
    std::lock_guard guard(m_mutex);
    return m_entries;
}

int RequestLog::countPath(const QString &pathPrefix) {
    std::lock_guard guard(m_mutex);
    int count = 0;
    for (const QJsonValue &entry : std::as_const(m_entries))
        count += entry.toObject().value(u"path").toString().startsWith(pathPrefix) ? 1 : 0;
    return count;
}

void RequestLog::clear() {
    std::lock_guard guard(m_mutex);
    m_entries = QJsonArray();
}
