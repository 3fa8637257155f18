#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <vector>

namespace kit {

// A number for each key a list gave, the same from one reload to the next, so that the keys of two reloads
// compare without hashing them again. Qt's hash holds them: its seed is drawn for each run, so no list a
// server sends can pile its keys onto one place of it.
//
// A data source mostly gives the very strings its items hold, reload after reload. The strings seen are held
// here, so their characters cannot be freed, reused or written while they are (a write detaches the
// writer's copy): a key whose characters lie where those of a string held lie, as many, is that string's
// key, found by where they lie without reading them.
class KeyIds {
public:
    // The key's number, a new one when no key had its text.
    int add(const QString &key);
    // -1 when no key had its text.
    int find(const QString &key) const;
    // Numbers run from 0 to size() - 1.
    int size() const { return int(m_byText.size()); }
    void clear();

    // Around the keys of one reload: `looked` of them were added, of a list of `count` items.
    void beginBuild();
    void endBuild(qsizetype looked, qsizetype count);

private:
    // Where a string seen lies: as many characters (-1 for none) and its key's number.
    struct Spot {
        qsizetype size = -1;
        int id = -1;
    };

    int seenId(const QString &key) const;
    void forgetSeen();

    QHash<QString, int> m_byText; // one up, 0 being a key just added
    QHash<const QChar *, Spot> m_seen;
    std::vector<QString> m_held; // the strings seen, so that their characters stay where they are
    // A source that makes its keys afresh each reload never gives a string seen: learning them is then left
    // off for a while, longer each time it failed again.
    bool m_learn = true;
    qsizetype m_seenBefore = 0;
    int m_seenMisses = 0; // builds in a row that learnt more than half the keys they looked up
    int m_seenOff = 0;    // builds left without learning
};

// The keys of one list as its data source gave them, copies and all: where each key stands first and how
// many items share it, and for each item the next item of its key. Keys are known by their number in the
// list's KeyIds, an entry for each number; those of an earlier build count as absent.
class KeyIndex {
public:
    struct Entry {
        quint32 build = 0; // the build that last saw the key
        int first = -1;
        int last = -1;
        int copies = 0;
    };

    // One pass over `keys` (flat, empty for an item without a key), which counts the copies of each key and
    // links each copy to the next. Items mostly come again in the order they had, or the reverse: a key
    // whose characters are those of the previous build's key next to the one found last takes its number
    // from there; the others are looked up in `ids`.
    void rebuild(KeyIds &ids, const QVector<QString> &keys, const QVector<QString> &previousKeys,
                 const KeyIndex &previous);
    void clear();

    // The entry of a key by its number, none when no item of this build has it.
    const Entry *entryOf(int id) const {
        if (id < 0 || size_t(id) >= m_entries.size())
            return nullptr;
        const Entry &entry = m_entries[size_t(id)];
        return entry.build == m_build ? &entry : nullptr;
    }
    const Entry *find(const KeyIds &ids, const QString &key) const { return entryOf(ids.find(key)); }
    int copies(const KeyIds &ids, const QString &key) const;
    // The number of the key of the item at `flat`, -1 for an item without a key; its entry.
    int idAt(int flat) const { return flat < 0 || size_t(flat) >= m_idAt.size() ? -1 : m_idAt[size_t(flat)]; }
    const Entry *entryAt(int flat) const { return entryOf(idAt(flat)); }
    // How many different keys this build has.
    qsizetype live() const { return m_live; }
    // The place of the `turn`-th item of the key (from 0), -1 when there are fewer; an item's turn.
    int place(const Entry &entry, int turn) const;
    int turnOf(const Entry &entry, int flat) const;
    // The places of every item of the key, in order.
    QList<int> placesOf(const Entry &entry) const;
    bool repeats() const { return !m_next.empty(); }
    // The number of each key that more than one item shares.
    const std::vector<int> &repeated() const { return m_repeated; }
    // The numbers of the keys that repeat here whose number of items differs in `other`.
    std::vector<int> copiesChangedIn(const KeyIndex &other) const;

private:
    void countCopies(int idCount);

    std::vector<Entry> m_entries; // by the key's number
    std::vector<int> m_idAt;      // of each item, -1 without a key
    quint32 m_build = 0;
    qsizetype m_live = 0;
    std::vector<int> m_next; // empty while no key repeats
    std::vector<int> m_repeated;
};

} // namespace kit
