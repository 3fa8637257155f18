/*
 * Holds scripted faults behind one mutex, keyed by endpoint name, "*" or a path prefix starting
 * with "/". take tries the endpoint, then "*", then path prefixes, and counts down the entry it
 * settles on through takeLocked, which expects the lock already held. An entry first lets `after`
 * replies through and then fires. A positive `remaining` erases the entry once it is spent; any
 * other value keeps it until it is cleared.
 */
#include "FaultBoard.h"

using namespace Qt::StringLiterals;

const QStringList &FaultBoard::kinds() {
    static const QStringList all{
        u"code1"_s,     u"code160"_s,    u"code161"_s,    u"array"_s,      u"bare"_s,      u"nonjson"_s,
        u"empty"_s,     u"http500env"_s, u"http500raw"_s, u"slow"_s,       u"hang"_s,      u"drop"_s,
        u"truncated"_s, u"failure"_s,    u"http400env"_s, u"hugenumber"_s, u"badresult"_s, u"hugeimage"_s,
        u"bombimage"_s, u"lost"_s,       u"late"_s,       u"held"_s};
    return all;
}

void FaultBoard::set(const QString &target, const Fault &fault) {
    std::lock_guard guard(m_mutex);
    m_faults.insert(target, fault);
}

void FaultBoard::clear(const QString &target) {
    std::lock_guard guard(m_mutex);
    m_faults.remove(target);
}

void FaultBoard::clearAll() {
    std::lock_guard guard(m_mutex);
    m_faults.clear();
}

std::optional<Fault> FaultBoard::take(const QString &endpoint, const QString &path) {
    std::lock_guard guard(m_mutex);
    if (!endpoint.isEmpty()) {
        // While an endpoint entry is still counting down `after`, it yields nothing, so the "*"
        // entry is tried for the same reply.
        if (auto fault = takeLocked(endpoint))
            return fault;
        if (auto fault = takeLocked(u"*"_s))
            return fault;
    }
    for (auto it = m_faults.cbegin(); it != m_faults.cend(); ++it) {
        // This is a plain string prefix test in hash order. The first hit decides, even while that
        // entry is still letting replies through.
        if (it.key().startsWith(u'/') && path.startsWith(it.key()))
            return takeLocked(it.key());
    }
    return std::nullopt;
}

std::optional<Fault> FaultBoard::takeLocked(const QString &target) {
    auto it = m_faults.find(target);
    if (it == m_faults.end())
        return std::nullopt;
    if (it->after > 0) {
        --it->after;
        return std::nullopt;
    }
    const Fault fault = it.value();
    if (it->remaining > 0 && --it->remaining == 0)
        m_faults.erase(it);
    return fault;
}
