#include "platform/ui/ItemKeys.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace kit {

namespace {
// Marks a key told apart anew after the number of its copies changed, before the reload it changed in.
constexpr char16_t kCopiesMark = u'\x1f';

// The keys of one list are hashed once per reload: eight bytes a step, with a seed of this run, so that no
// list a server sends can pile its keys onto one place of the index.
quint32 hashOf(const QString &key) {
    static const quint64 seed = QRandomGenerator::system()->generate64() | 1;
    constexpr quint64 mix = 0xff51afd7ed558ccdULL;
    const char *data = reinterpret_cast<const char *>(key.constData());
    qsizetype bytes = key.size() * qsizetype(sizeof(char16_t));
    quint64 hash = seed ^ quint64(bytes);
    for (; bytes >= 8; data += 8, bytes -= 8) {
        quint64 word;
        std::memcpy(&word, data, 8);
        hash = (hash ^ word) * mix;
    }
    if (bytes > 0) {
        quint64 word = 0;
        if (bytes >= 4) {
            quint32 half;
            std::memcpy(&half, data, 4);
            word = half;
            data += 4;
            bytes -= 4;
        }
        if (bytes > 0) {
            quint16 unit;
            std::memcpy(&unit, data, 2);
            word = (word << 16) | unit;
        }
        hash = (hash ^ word) * mix;
    }
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    return quint32(hash ^ (hash >> 32));
}
} // namespace

bool ItemKeys::Table::contains(const IndexPath &path) const {
    return path.section >= 0 && path.section < counts.size() && path.row >= 0 &&
           path.row < counts.at(path.section);
}

QString ItemKeys::Table::rawKeyAt(const IndexPath &path) const {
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

// One pass over the keys: each one is hashed once and found among those before it, which counts its copies
// and links each copy to the next.
void ItemKeys::Table::index() {
    size_t size = 16;
    while (size < size_t(keys.size()) + size_t(keys.size()) / 2)
        size <<= 1;
    buckets.assign(size, Slot{});
    const size_t mask = size - 1;
    const QString *all = keys.constData();
    for (int i = 0; i < int(keys.size()); ++i) {
        const QString &key = all[i];
        if (key.isEmpty())
            continue;
        const quint32 hash = hashOf(key);
        for (size_t s = hash & mask;; s = (s + 1) & mask) {
            Slot &slot = buckets[s];
            if (slot.first < 0) {
                slot = Slot{hash, i, i, 1};
                break;
            }
            if (slot.hash == hash && all[slot.first] == key) {
                if (next.empty())
                    next.assign(keys.size(), -1);
                next[size_t(slot.last)] = i;
                slot.last = i;
                if (slot.copies++ == 1)
                    repeated.append(key);
                break;
            }
        }
    }
}

const ItemKeys::Slot *ItemKeys::Table::slotOf(const QString &key) const {
    if (buckets.empty() || key.isEmpty())
        return nullptr;
    const quint32 hash = hashOf(key);
    const size_t mask = buckets.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot &slot = buckets[s];
        if (slot.first < 0)
            return nullptr;
        if (slot.hash == hash && keys.at(slot.first) == key)
            return &slot;
    }
}

int ItemKeys::Table::copiesOf(const QString &key) const {
    const Slot *slot = slotOf(key);
    return slot ? slot->copies : 0;
}

int ItemKeys::Table::place(const Slot &slot, int turn) const {
    if (turn < 0 || turn >= slot.copies)
        return -1;
    int at = slot.first;
    for (; turn > 0; --turn)
        at = next[size_t(at)];
    return at;
}

int ItemKeys::Table::turnOf(const Slot &slot, int flat) const {
    int turn = 0;
    for (int at = slot.first; at != flat && at >= 0; at = next.empty() ? -1 : next[size_t(at)])
        ++turn;
    return turn;
}

void ItemKeys::reload(const QVector<int> &counts, const KeyOf &keyOf) {
    ++m_reloads;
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
    if (anyKey) {
        m_now.keys = std::move(keys);
        m_now.index();
    }
    // Copies of a key are told apart only by their turn, which says nothing once their number changed. Until
    // a list gave keys, nothing was aimed at a key.
    if (!m_everKeyed)
        m_everKeyed = anyKey;
    else
        for (const QList<QString> *repeated : {&m_now.repeated, &m_before.repeated})
            for (const QString &key : *repeated)
                if (m_now.copiesOf(key) != m_before.copiesOf(key))
                    m_copiesChanged.insert(key, m_reloads);
}

QString ItemKeys::distinct(const QString &key, int turn) const {
    QString told = turn > 0 ? key + u'#' + QString::number(turn) : key;
    if (!m_copiesChanged.isEmpty())
        if (const auto it = m_copiesChanged.constFind(key); it != m_copiesChanged.cend())
            told += QChar(kCopiesMark) + QString::number(it.value());
    return told;
}

QString ItemKeys::keyAt(const IndexPath &path) const {
    const QString key = m_now.rawKeyAt(path);
    if (key.isEmpty())
        return key;
    const Slot *slot = m_now.next.empty() ? nullptr : m_now.slotOf(key);
    return distinct(key, slot ? m_now.turnOf(*slot, m_now.flat(path)) : 0);
}

QHash<IndexPath, IndexPath> ItemKeys::follow(const QList<IndexPath> &places) const {
    QHash<IndexPath, IndexPath> moved;
    QSet<IndexPath> taken;
    for (const IndexPath &place : places) {
        const QString key = m_before.rawKeyAt(place);
        std::optional<IndexPath> now;
        if (key.isEmpty()) {
            if (m_now.contains(place) && m_now.rawKeyAt(place).isEmpty())
                now = place;
        } else if (m_copiesChanged.value(key) != m_reloads) {
            const Slot *before = m_before.slotOf(key);
            const Slot *after = m_now.slotOf(key);
            const int at =
                before && after ? m_now.place(*after, m_before.turnOf(*before, m_before.flat(place))) : -1;
            now = m_now.at(at);
        }
        if (now && !taken.contains(*now))
            taken.insert(*moved.insert(place, *now));
    }
    return moved;
}

std::optional<IndexPath> ItemKeys::find(const QString &key, const IndexPath &near) const {
    if (key.isEmpty())
        return std::nullopt;
    // The key as keyAt made it: the data source's key, maybe with its turn; a data source's key may hold
    // "#" itself, so both readings are tried, and only a place that gives the same key back counts.
    const qsizetype mark = key.lastIndexOf(QChar(kCopiesMark));
    const QString told = mark >= 0 ? key.left(mark) : key;
    QList<std::pair<QString, int>> readings{{told, 0}};
    if (const qsizetype hash = told.lastIndexOf(u'#'); hash > 0) {
        bool number = false;
        const int turn = told.mid(hash + 1).toInt(&number);
        if (number && turn > 0)
            readings.append({told.left(hash), turn});
    }
    const std::optional<IndexPath> stand = nearest(near);
    const int from = stand ? m_now.flat(*stand) : 0;
    std::optional<int> best;
    for (const auto &[raw, turn] : std::as_const(readings)) {
        const Slot *slot = m_now.slotOf(raw);
        const int at = slot ? m_now.place(*slot, turn) : -1;
        if (at >= 0 && keyAt(*m_now.at(at)) == key && (!best || std::abs(at - from) < std::abs(*best - from)))
            best = at;
    }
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
