#include "platform/ui/KeyIndex.h"

#include <algorithm>

namespace kit {

namespace {
// Characters that lie in a buffer of their own, shared by count: those of a string made from raw data or a
// literal have no count, and their owner may still write them.
bool counted(const QString &key) {
    return key.data_ptr().isMutable();
}
} // namespace

int KeyIds::seenId(const QString &key) const {
    const Spot spot = m_seen.value(key.constData());
    return spot.size == key.size() ? spot.id : -1;
}

int KeyIds::add(const QString &key) {
    if (m_learn)
        if (const int id = seenId(key); id >= 0)
            return id;
    // Only characters with a count stay where they are while held.
    const bool learn = m_learn && counted(key);
    int &id = m_byText[key]; // one lookup, finding the key or adding it
    if (id == 0)
        id = int(m_byText.size());
    if (learn) {
        m_held.push_back(key);
        m_seen.insert(key.constData(), Spot{key.size(), id - 1});
    }
    return id - 1;
}

int KeyIds::find(const QString &key) const {
    if (key.isEmpty())
        return -1;
    if (!m_seen.isEmpty())
        if (const int id = seenId(key); id >= 0)
            return id;
    return m_byText.value(key) - 1;
}

void KeyIds::clear() {
    m_byText.clear();
    forgetSeen();
}

void KeyIds::forgetSeen() {
    m_seen.clear();
    m_held.clear();
}

void KeyIds::beginBuild() {
    m_learn = m_seenOff == 0;
    m_seenOff = std::max(m_seenOff - 1, 0);
    m_seenBefore = m_seen.size();
}

void KeyIds::endBuild(qsizetype looked, qsizetype count) {
    if (m_learn && m_seenBefore > 0 && looked > 0) {
        // Every string learnt in this build was one not seen before.
        const bool pays = 2 * (m_seen.size() - m_seenBefore) <= looked;
        m_seenMisses = pays ? 0 : m_seenMisses + 1;
        if (m_seenMisses >= 2) {
            m_seenOff = 1 << std::min(m_seenMisses - 1, 5);
            forgetSeen();
        }
    }
    // Strings of earlier builds outnumber the list's: the next builds learn them again.
    if (m_seen.size() > 2 * count + 64)
        forgetSeen();
}

void KeyIndex::clear() {
    m_entries.clear();
    m_idAt.clear();
    m_next.clear();
    m_repeated.clear();
    m_live = 0;
}

void KeyIndex::rebuild(KeyIds &ids, const QVector<QString> &keys, const QVector<QString> &previousKeys,
                       const KeyIndex &previous) {
    const int count = int(keys.size());
    m_idAt.resize(size_t(count));
    ids.beginBuild();
    const QString *const all = keys.constData();
    int *const idAt = m_idAt.data();
    const QString *const was = previousKeys.constData();
    const int *const wasIds = previous.m_idAt.data();
    const unsigned wasCount = unsigned(std::min(size_t(previousKeys.size()), previous.m_idAt.size()));
    int near = -1; // where the key found last stood among the previous keys
    int step = 1;  // and the way they ran there
    qsizetype looked = 0;
    for (int i = 0; i < count; ++i) {
        const QString &key = all[i];
        if (key.isEmpty()) {
            idAt[i] = -1;
            continue;
        }
        // A previous key held, with a count, whose characters are the key's: the same text.
        const char16_t *const chars = key.data_ptr().data();
        const auto sameAt = [&](int at) {
            return unsigned(at) < wasCount && was[at].data_ptr().data() == chars &&
                   was[at].size() == key.size() && counted(was[at]);
        };
        if (sameAt(near + step)) {
            near += step;
            idAt[i] = wasIds[near];
        } else if (sameAt(near - step)) {
            near -= step;
            step = -step;
            idAt[i] = wasIds[near];
        } else {
            ++looked;
            idAt[i] = ids.add(key);
            const Entry *there = previous.entryOf(idAt[i]);
            near = there ? there->first : -1;
        }
    }
    ids.endBuild(looked, count);
    countCopies(ids.size());
}

// Counts the copies of each key along the numbers of the items, linking each copy to the next.
void KeyIndex::countCopies(int idCount) {
    m_next.clear();
    m_repeated.clear();
    if (++m_build == 0) { // the stamps went round: an entry of long ago might pass for one of this build
        m_entries.assign(m_entries.size(), Entry{});
        m_build = 1;
    }
    m_entries.resize(std::max(m_entries.size(), size_t(idCount)));
    const quint32 build = m_build;
    const int count = int(m_idAt.size());
    const int *const idAt = m_idAt.data();
    Entry *const entries = m_entries.data();
    qsizetype live = 0;
    for (int i = 0; i < count; ++i) {
        const int id = idAt[i];
        if (id < 0)
            continue;
        Entry &entry = entries[id];
        if (entry.build != build) {
            entry = Entry{build, i, i, 1};
            ++live;
            continue;
        }
        if (m_next.empty())
            m_next.assign(size_t(count), -1);
        m_next[size_t(entry.last)] = i;
        entry.last = i;
        if (entry.copies++ == 1)
            m_repeated.push_back(id);
    }
    m_live = live;
}

std::vector<int> KeyIndex::copiesChangedIn(const KeyIndex &other) const {
    std::vector<int> changed;
    const Entry *const theirs = other.m_entries.data();
    const size_t theirCount = other.m_entries.size();
    for (const int id : m_repeated) {
        const Entry *there = size_t(id) < theirCount ? theirs + id : nullptr;
        const int copies = there && there->build == other.m_build ? there->copies : 0;
        if (copies != m_entries[size_t(id)].copies)
            changed.push_back(id);
    }
    return changed;
}

int KeyIndex::copies(const KeyIds &ids, const QString &key) const {
    const Entry *entry = find(ids, key);
    return entry ? entry->copies : 0;
}

QList<int> KeyIndex::placesOf(const Entry &entry) const {
    QList<int> places;
    places.reserve(entry.copies);
    for (int at = entry.first; at >= 0 && places.size() < entry.copies;
         at = m_next.empty() ? -1 : m_next[size_t(at)])
        places.append(at);
    return places;
}

int KeyIndex::place(const Entry &entry, int turn) const {
    if (turn < 0 || turn >= entry.copies)
        return -1;
    int at = entry.first;
    for (; turn > 0; --turn)
        at = m_next[size_t(at)];
    return at;
}

int KeyIndex::turnOf(const Entry &entry, int flat) const {
    int turn = 0;
    for (int at = entry.first; at != flat && at >= 0; at = m_next.empty() ? -1 : m_next[size_t(at)])
        ++turn;
    return turn;
}

} // namespace kit
