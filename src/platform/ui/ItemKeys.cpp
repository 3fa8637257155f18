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
const quint64 kSeed = QRandomGenerator::system()->generate64() | 1;

inline quint64 wordAt(const char *data) {
    quint64 word;
    std::memcpy(&word, data, sizeof word);
    return word;
}

inline quint32 halfAt(const char *data) {
    quint32 half;
    std::memcpy(&half, data, sizeof half);
    return half;
}

// Eight bytes a step, the last step on the last eight (overlapping the step before where the length is no
// multiple of eight); shorter keys in one step. `full` false: the first and the last eight bytes alone, which
// tell apart the ids of a list at half the cost; keys alike at both ends are hashed in full.
inline quint32 hashOf(const QString &key, bool full) {
    constexpr quint64 mix = 0xff51afd7ed558ccdULL;
    const char *data = reinterpret_cast<const char *>(key.constData());
    const size_t bytes = size_t(key.size()) * sizeof(char16_t);
    quint64 hash = kSeed ^ bytes;
    if (bytes >= 8) {
        hash = (hash ^ wordAt(data)) * mix;
        if (bytes > 8) {
            if (full)
                for (size_t at = 8; at + 8 < bytes; at += 8)
                    hash = (hash ^ wordAt(data + at)) * mix;
            hash = (hash ^ wordAt(data + bytes - 8)) * mix;
        }
    } else if (bytes >= 4) {
        hash = (hash ^ (quint64(halfAt(data)) << 32 | halfAt(data + bytes - 4))) * mix;
    } else if (bytes > 0) {
        hash = (hash ^ quint64(key.at(0).unicode())) * mix;
    }
    // The product's high bits depend on all of the key, its low ones on its low bits alone: a bucket is
    // picked by the high ones.
    return quint32(hash >> 32);
}

inline bool sameKey(const QString &a, const QString &b) {
    if (a.size() != b.size())
        return false;
    const char *x = reinterpret_cast<const char *>(a.constData());
    const char *y = reinterpret_cast<const char *>(b.constData());
    const size_t bytes = size_t(a.size()) * sizeof(char16_t);
    if (x == y)
        return true; // one string, as a model hands out the id it holds
    if (bytes < 8)
        return std::memcmp(x, y, bytes) == 0;
    for (size_t at = 8; at < bytes; at += 8)
        if (wordAt(x + at - 8) != wordAt(y + at - 8))
            return false;
    return wordAt(x + bytes - 8) == wordAt(y + bytes - 8);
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

quint32 ItemKeys::Table::hashOf(const QString &key) const {
    return kit::hashOf(key, fullHash);
}

// One pass over the keys: each one is hashed once and found among those before it, which counts its copies
// and links each copy to the next. The buckets of an index before are taken as they are: a new stamp empties
// them.
void ItemKeys::Table::index() {
    const int count = int(keys.size());
    size_t want = 16;
    int shift = 28;
    while (want < size_t(count) + size_t(count) / 2) {
        want <<= 1;
        --shift;
    }
    if (capacity < want) {
        buckets.reset(new Slot[want]()); // stamp 0: empty
        capacity = want;
    }
    bucketCount = want;
    bucketShift = shift;
    if (!indexWith(false))
        indexWith(true);
}

// False when keys that differ but hash alike at both ends piled up, before they make the pass quadratic.
bool ItemKeys::Table::indexWith(bool full) {
    if (++stamp == 0) { // the stamps went round: no bucket may bear the new one from before
        std::memset(static_cast<void *>(buckets.get()), 0, capacity * sizeof(Slot));
        stamp = 1;
    }
    fullHash = full;
    next.clear();
    repeated.clear();
    const int count = int(keys.size());
    int alike = full ? -1 : count / 8 + 64;
    Slot *const table = buckets.get();
    const size_t mask = bucketCount - 1;
    const quint32 now = stamp;
    const QString *const all = keys.constData();
    for (int i = 0; i < count; ++i) {
        const QString &key = all[i];
        if (key.isEmpty())
            continue;
        const quint32 hash = kit::hashOf(key, full);
        for (size_t s = hash >> bucketShift;; s = (s + 1) & mask) {
            Slot &slot = table[s];
            if (slot.stamp != now) {
                slot = Slot{hash, now, i, i, 1};
                break;
            }
            if (slot.hash == hash) {
                if (sameKey(all[slot.first], key)) {
                    if (next.empty())
                        next.assign(size_t(count), -1);
                    next[size_t(slot.last)] = i;
                    slot.last = i;
                    if (slot.copies++ == 1)
                        repeated.append(int(s));
                    break;
                }
                if (alike >= 0 && --alike < 0)
                    return false;
            }
        }
    }
    return true;
}

const ItemKeys::Slot *ItemKeys::Table::slotOf(const QString &key) const {
    return key.isEmpty() || bucketCount == 0 ? nullptr : slotOf(key, hashOf(key));
}

const ItemKeys::Slot *ItemKeys::Table::slotOf(const QString &key, quint32 hash) const {
    if (bucketCount == 0)
        return nullptr;
    const Slot *const table = buckets.get();
    const size_t mask = bucketCount - 1;
    for (size_t s = hash >> bucketShift;; s = (s + 1) & mask) {
        const Slot &slot = table[s];
        if (slot.stamp != stamp)
            return nullptr;
        if (slot.hash == hash && sameKey(keys.constData()[slot.first], key))
            return &slot;
    }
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
    // The table two reloads old becomes the new one, keeping its storage.
    std::swap(m_spare, m_before);
    std::swap(m_before, m_now);
    m_now.counts = counts;
    m_now.starts.clear();
    m_now.starts.reserve(counts.size());
    m_now.total = 0;
    for (const int count : counts) {
        m_now.starts.append(m_now.total);
        m_now.total += count;
    }
    m_now.bucketCount = 0;
    m_now.next.clear();
    m_now.repeated.clear();
    QVector<QString> &keys = m_now.keys;
    keys.clear();
    bool anyKey = false;
    if (keyOf) {
        keys.reserve(m_now.total);
        for (int s = 0; s < counts.size(); ++s) {
            for (int r = 0, rows = counts.at(s); r < rows; ++r) {
                keys.append(keyOf(IndexPath{s, r}));
                anyKey = anyKey || !keys.constLast().isEmpty();
            }
        }
    }
    if (anyKey)
        m_now.index();
    else
        keys.clear();
    // Copies of a key are told apart only by their turn, which says nothing once their number changed. Until
    // a list gave keys, nothing was aimed at a key.
    if (!m_everKeyed)
        m_everKeyed = anyKey;
    else
        markCopiesChanged();
}

// Every key that repeats now with as many copies before, in a list that repeats as many keys, is every key
// that repeated before: one way round suffices then.
void ItemKeys::markCopiesChanged() {
    const bool asMany = m_now.repeated.size() == m_before.repeated.size();
    for (const auto &[table, other] : {std::pair{&m_now, &m_before}, std::pair{&m_before, &m_now}}) {
        bool changed = false;
        for (const int bucket : table->repeated) {
            const Slot &slot = table->buckets[size_t(bucket)];
            const QString &key = table->keys.constData()[slot.first];
            const Slot *there =
                other->fullHash == table->fullHash ? other->slotOf(key, slot.hash) : other->slotOf(key);
            if (!there || there->copies != slot.copies) {
                m_copiesChanged.insert(key, m_reloads);
                changed = true;
            }
        }
        if (asMany && !changed)
            return;
    }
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
        } else if (m_now.rawKeyAt(place) == key) {
            now = place; // its copies came or went, but it stands where it stood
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

QList<IndexPath> ItemKeys::Table::placesOf(const QString &raw) const {
    QList<IndexPath> places;
    const Slot *slot = raw.isEmpty() ? nullptr : slotOf(raw);
    for (int turn = 0; slot && turn < slot->copies; ++turn)
        places.append(*at(place(*slot, turn)));
    return places;
}

QList<IndexPath> ItemKeys::placesSharing(const QString &key) const {
    const qsizetype mark = key.lastIndexOf(QChar(kCopiesMark));
    const QString told = mark >= 0 ? key.left(mark) : key;
    // A data source's key may hold "#" itself: the reading under which items are listed.
    if (const qsizetype hash = told.lastIndexOf(u'#'); hash > 0) {
        bool number = false;
        if (told.mid(hash + 1).toInt(&number) > 0 && number)
            if (const QList<IndexPath> places = m_now.placesOf(told.left(hash)); !places.isEmpty())
                return places;
    }
    return m_now.placesOf(told);
}

QList<IndexPath> ItemKeys::placesSharingBefore(const IndexPath &before) const {
    return m_now.placesOf(m_before.rawKeyAt(before));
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
