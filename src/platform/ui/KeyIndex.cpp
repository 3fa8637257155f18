#include "platform/ui/KeyIndex.h"

namespace kit {

void KeyIndex::clear() {
    m_entries.clear();
    m_next.clear();
    m_repeated.clear();
    m_live = 0;
}

void KeyIndex::rebuild(const QVector<QString> &keys) {
    if (m_entries.isEmpty())
        m_entries.reserve(keys.size());
    // Keys of earlier builds that outnumber this one's: the hash is made again at the list's size.
    if (!fill(keys) || m_entries.size() > 2 * m_live + 64) {
        clear();
        m_entries.reserve(keys.size());
        fill(keys);
    }
}

// False when the build stamps went round: an entry of long ago might pass for one of this build.
bool KeyIndex::fill(const QVector<QString> &keys) {
    m_next.clear();
    m_repeated.clear();
    m_live = 0;
    if (++m_build == 0)
        return false;
    const quint32 build = m_build;
    const int count = int(keys.size());
    const QString *const all = keys.constData();
    for (int i = 0; i < count; ++i) {
        if (all[i].isEmpty())
            continue;
        Entry &entry = m_entries[all[i]]; // one lookup, finding the key or adding it
        if (entry.build != build) {
            entry = Entry{build, i, i, 1};
            ++m_live;
            continue;
        }
        if (m_next.empty())
            m_next.assign(size_t(count), -1);
        m_next[size_t(entry.last)] = i;
        entry.last = i;
        if (entry.copies++ == 1)
            m_repeated.append(entry.first);
    }
    return true;
}

const KeyIndex::Entry *KeyIndex::find(const QString &key) const {
    if (key.isEmpty() || m_entries.isEmpty())
        return nullptr;
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() || it->build != m_build ? nullptr : &it.value();
}

int KeyIndex::copies(const QString &key) const {
    const Entry *entry = find(key);
    return entry ? entry->copies : 0;
}

// Along the links, without hashing the key again.
int KeyIndex::copiesFrom(int first) const {
    int copies = 0;
    for (int at = first; at >= 0; at = m_next.empty() ? -1 : m_next[size_t(at)])
        ++copies;
    return copies;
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
