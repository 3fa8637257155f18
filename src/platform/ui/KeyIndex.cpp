#include "platform/ui/KeyIndex.h"

namespace kit {

void KeyIndex::clear() {
    m_entries.clear();
    m_next.clear();
    m_repeated.clear();
}

void KeyIndex::rebuild(const QVector<QString> &keys) {
    m_next.clear();
    m_repeated.clear();
    // A list reloads at much the same length: the table is made once at its size rather than grown.
    m_entries.clear();
    m_entries.reserve(keys.size());
    const int count = int(keys.size());
    const QString *const all = keys.constData();
    for (int i = 0; i < count; ++i) {
        if (all[i].isEmpty())
            continue;
        Entry &entry = m_entries[all[i]]; // one lookup, inserting or finding
        if (entry.copies == 0) {
            entry = Entry{i, i, 1};
            continue;
        }
        if (m_next.empty())
            m_next.assign(size_t(count), -1);
        m_next[size_t(entry.last)] = i;
        entry.last = i;
        if (entry.copies++ == 1)
            m_repeated.append(entry.first);
    }
}

const KeyIndex::Entry *KeyIndex::find(QStringView key) const {
    if (key.isEmpty() || m_entries.isEmpty())
        return nullptr;
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : &it.value();
}

int KeyIndex::copies(QStringView key) const {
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
