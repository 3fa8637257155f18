#include "platform/ui/ItemKeys.h"

#include <QSet>

#include <algorithm>

namespace kit {

namespace {
// Marks a key told apart anew after the number of its copies changed, before the reload it changed in.
constexpr char16_t kCopiesMark = u'\x1f';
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
    if (anyKey) {
        m_now.index.rebuild(m_ids, keys, m_before.keys, m_before.index);
        // Keys of earlier reloads outnumber those of the two lists: the numbers are given again.
        if (m_ids.size() > 2 * (m_now.index.live() + m_before.index.live()) + 64) {
            m_ids.clear();
            m_before.index.rebuild(m_ids, m_before.keys, {}, KeyIndex());
            m_now.index.rebuild(m_ids, keys, m_before.keys, m_before.index);
        }
    } else {
        keys.clear();
        m_now.index.clear();
    }
    // Copies of a key are told apart only by their turn, which says nothing once their number changed. Until
    // a list gave keys, nothing was aimed at a key.
    if (!m_everKeyed) {
        m_everKeyed = anyKey;
    } else {
        forgetCopiesChanged();
        markCopiesChanged();
    }
}

// Every key that repeats now with as many copies before, in a list that repeats as many keys, is every key
// that repeated before: one way round suffices then.
void ItemKeys::markCopiesChanged() {
    const bool asMany = m_now.index.repeated().size() == m_before.index.repeated().size();
    for (const auto &[table, other] : {std::pair{&m_now, &m_before}, std::pair{&m_before, &m_now}}) {
        const std::vector<int> changed = table->index.copiesChangedIn(other->index);
        for (const int id : changed)
            m_copiesChanged.insert(table->keys.at(table->index.entryOf(id)->first), m_reloads);
        if (asMany && changed.empty())
            return;
    }
}

// A key listed neither now nor before the last reload has no item an aim could reach: its mark goes. What
// is left is bounded by the two lists.
void ItemKeys::forgetCopiesChanged() {
    for (auto it = m_copiesChanged.begin(); it != m_copiesChanged.end();) {
        if (const int id = m_ids.find(it.key()); m_now.index.entryOf(id) || m_before.index.entryOf(id))
            ++it;
        else
            it = m_copiesChanged.erase(it);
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
    const int flat = m_now.flat(path);
    const KeyIndex::Entry *entry = m_now.index.repeats() ? m_now.index.entryAt(flat) : nullptr;
    return distinct(key, entry ? m_now.index.turnOf(*entry, flat) : 0);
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
            const int flat = m_before.flat(place);
            const int id = m_before.index.idAt(flat);
            const KeyIndex::Entry *before = m_before.index.entryOf(id);
            const KeyIndex::Entry *after = m_now.index.entryOf(id);
            const int at =
                before && after ? m_now.index.place(*after, m_before.index.turnOf(*before, flat)) : -1;
            now = m_now.at(at);
        } else if (m_now.rawKeyAt(place) == key) {
            // Their turn says nothing now; an item of the key where one stood is taken for it.
            now = place;
        }
        if (now && !taken.contains(*now))
            taken.insert(*moved.insert(place, *now));
    }
    return moved;
}

// The key as keyAt made it: the data source's key, maybe with its turn; a data source's key may hold "#"
// itself, so both readings are tried.
QList<std::pair<QString, int>> ItemKeys::readings(const QString &key) const {
    const qsizetype mark = key.lastIndexOf(QChar(kCopiesMark));
    const QString told = mark >= 0 ? key.left(mark) : key;
    QList<std::pair<QString, int>> all{{told, 0}};
    if (const qsizetype hash = told.lastIndexOf(u'#'); hash > 0) {
        bool number = false;
        const int turn = told.mid(hash + 1).toInt(&number);
        if (number && turn > 0)
            all.append({told.left(hash), turn});
    }
    return all;
}

// Only a place that gives the same key back counts.
std::optional<IndexPath> ItemKeys::find(const QString &key, const IndexPath &near) const {
    if (key.isEmpty())
        return std::nullopt;
    const std::optional<IndexPath> stand = nearest(near);
    const int from = stand ? m_now.flat(*stand) : 0;
    std::optional<int> best;
    for (const auto &[raw, turn] : readings(key)) {
        const KeyIndex::Entry *entry = m_now.index.find(m_ids, raw);
        const int at = entry ? m_now.index.place(*entry, turn) : -1;
        if (at >= 0 && keyAt(*m_now.at(at)) == key && (!best || std::abs(at - from) < std::abs(*best - from)))
            best = at;
    }
    return best ? m_now.at(*best) : std::nullopt;
}

// The reading under which the key is listed as told wins; else the first whose key is listed at all.
const KeyIndex::Entry *ItemKeys::entryOf(const QString &toldKey) const {
    if (toldKey.isEmpty())
        return nullptr;
    const KeyIndex::Entry *listed = nullptr;
    for (const auto &[raw, turn] : readings(toldKey)) {
        const KeyIndex::Entry *entry = m_now.index.find(m_ids, raw);
        if (!entry)
            continue;
        const int at = m_now.index.place(*entry, turn);
        if (at >= 0 && keyAt(*m_now.at(at)) == toldKey)
            return entry;
        if (!listed)
            listed = entry;
    }
    return listed;
}

QList<IndexPath> ItemKeys::Table::placesOf(const KeyIndex::Entry *entry) const {
    QList<IndexPath> places;
    if (entry)
        for (const int flat : index.placesOf(*entry))
            places.append(*at(flat));
    return places;
}

int ItemKeys::sharedBy(const QString &toldKey) const {
    const KeyIndex::Entry *entry = entryOf(toldKey);
    return entry ? entry->copies : 0;
}

QList<IndexPath> ItemKeys::placesSharing(const QString &toldKey) const {
    return m_now.placesOf(entryOf(toldKey));
}

int ItemKeys::sharedByBefore(const IndexPath &before) const {
    const QString key = m_before.rawKeyAt(before);
    return key.isEmpty() ? 0 : m_now.index.copies(m_ids, key);
}

QList<IndexPath> ItemKeys::placesSharingBefore(const IndexPath &before) const {
    const QString key = m_before.rawKeyAt(before);
    return key.isEmpty() ? QList<IndexPath>() : m_now.placesOf(m_now.index.find(m_ids, key));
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
