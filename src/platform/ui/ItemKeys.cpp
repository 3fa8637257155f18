#include "platform/ui/ItemKeys.h"

#include <QSet>

#include <algorithm>
#include <bitset>

namespace kit {

namespace {
// Ids differ most in their last characters: three of them and the length pick one of 1,024 marks.
size_t markOf(const QString &key) {
    const qsizetype size = key.size();
    size_t mark = size_t(size) * 7;
    for (qsizetype i = std::max<qsizetype>(0, size - 3); i < size; ++i)
        mark = mark * 31 + key.at(i).unicode();
    return mark & 1023;
}
} // namespace

bool ItemKeys::Table::contains(const IndexPath &path) const {
    return path.section >= 0 && path.section < counts.size() && path.row >= 0 &&
           path.row < counts.at(path.section);
}

QString ItemKeys::Table::keyAt(const IndexPath &path) const {
    return keys.isEmpty() || !contains(path) ? QString() : keys.at(flat(path));
}

std::optional<IndexPath> ItemKeys::Table::at(int flat) const {
    if (flat < 0 || flat >= total)
        return std::nullopt;
    const auto next = std::upper_bound(starts.cbegin(), starts.cend(), flat);
    // Empty sections share their start with the next one: the last section starting at or before it.
    const int section = int(next - starts.cbegin()) - 1;
    return IndexPath{section, flat - starts.at(section)};
}

void ItemKeys::reload(const QVector<int> &counts, const KeyOf &keyOf) {
    m_before = std::move(m_now);
    m_now = Table{};
    m_now.counts = counts;
    m_now.starts.reserve(counts.size());
    for (const int count : counts) {
        m_now.starts.append(m_now.total);
        m_now.total += count;
    }
    bool anyKey = false;
    QVector<QString> keys;
    keys.reserve(m_now.total);
    for (int s = 0; s < counts.size(); ++s) {
        for (int r = 0; r < counts.at(s); ++r) {
            keys.append(keyOf ? keyOf(IndexPath{s, r}) : QString());
            anyKey = anyKey || !keys.constLast().isEmpty();
        }
    }
    if (anyKey)
        m_now.keys = std::move(keys);
}

QHash<IndexPath, IndexPath> ItemKeys::follow(const QList<IndexPath> &places) const {
    QHash<IndexPath, IndexPath> moved;
    QSet<IndexPath> taken;
    QHash<QString, QList<IndexPath>> wanted; // key -> places before
    for (const IndexPath &place : places) {
        const QString key = m_before.keyAt(place);
        if (!key.isEmpty())
            wanted[key].append(place);
        else if (m_now.contains(place) && m_now.keyAt(place).isEmpty() && !taken.contains(place))
            taken.insert(*moved.insert(place, place));
    }
    if (wanted.isEmpty())
        return moved;
    // Most keys now are none of those wanted: a mark of each wanted key turns them away before they are
    // hashed.
    std::bitset<1024> marks;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        marks.set(markOf(it.key()));
    QHash<QString, QList<int>> found; // key -> flat places now, in order
    for (int i = 0; i < m_now.keys.size(); ++i) {
        const QString &key = m_now.keys.at(i);
        if (!marks.test(markOf(key)))
            continue;
        if (const auto it = wanted.constFind(key); it != wanted.cend())
            found[it.key()].append(i);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QList<int> candidates = found.value(it.key());
        for (const IndexPath &place : it.value()) {
            const int was = m_before.flat(place);
            std::optional<IndexPath> best;
            int bestDistance = 0;
            for (const int candidate : candidates) {
                const IndexPath path = *m_now.at(candidate);
                const int distance = std::abs(candidate - was);
                if (!taken.contains(path) && (!best || distance < bestDistance)) {
                    best = path;
                    bestDistance = distance;
                }
            }
            if (best)
                taken.insert(*moved.insert(place, *best));
        }
    }
    return moved;
}

std::optional<IndexPath> ItemKeys::find(const QString &key, const IndexPath &near) const {
    const std::optional<IndexPath> stand = nearest(near);
    const int from = stand ? m_now.flat(*stand) : 0;
    std::optional<int> best;
    for (int i = 0; i < m_now.keys.size(); ++i)
        if (m_now.keys.at(i) == key && (!best || std::abs(i - from) < std::abs(*best - from)))
            best = i;
    return best ? m_now.at(*best) : std::nullopt;
}

std::optional<IndexPath> ItemKeys::nearest(const IndexPath &path) const {
    if (m_now.total == 0)
        return std::nullopt;
    const int section = std::clamp(path.section, 0, int(m_now.counts.size()) - 1);
    if (m_now.counts.at(section) > 0)
        return IndexPath{section, std::clamp(path.row, 0, m_now.counts.at(section) - 1)};
    // An emptied section: the first item after it, or else the last before it.
    return m_now.at(std::min(m_now.starts.at(section), m_now.total - 1));
}

std::optional<IndexPath> ItemKeys::step(const IndexPath &path, int by) const {
    if (!m_now.contains(path))
        return std::nullopt;
    return m_now.at(m_now.flat(path) + by);
}

} // namespace kit
