#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <vector>

namespace kit {

// The keys of one list as its data source gave them, copies and all: where each key stands first and how
// many items share it, and for each item the next item of its key. Qt's hash holds them: its seed is drawn
// for each run, so no list a server sends can pile its keys onto one place of the index. A list mostly comes
// again with the keys it had: the hash keeps its keys from one build to the next, those of an earlier build
// counting as absent, and is made afresh once those outnumber the list's own, so that it holds at most
// about twice the list's keys.
class KeyIndex {
public:
    struct Entry {
        quint32 build = 0; // the build that last saw the key
        int first = -1;
        int last = -1;
        int copies = 0;
    };

    // One pass over `keys` (flat, empty for an item without a key): each key is hashed once, which counts
    // its copies and links each copy to the next.
    void rebuild(const QVector<QString> &keys);
    void clear();

    const Entry *find(const QString &key) const;
    int copies(const QString &key) const;
    // The place of the `turn`-th item of the key (from 0), -1 when there are fewer; an item's turn.
    int place(const Entry &entry, int turn) const;
    int turnOf(const Entry &entry, int flat) const;
    // The places of every item of the key, in order.
    QList<int> placesOf(const Entry &entry) const;
    bool repeats() const { return !m_next.empty(); }
    // The place of the first item of each key that more than one item shares, and how many share it.
    const QList<int> &repeated() const { return m_repeated; }
    int copiesFrom(int first) const;

private:
    bool fill(const QVector<QString> &keys);

    QHash<QString, Entry> m_entries;
    quint32 m_build = 0;
    qsizetype m_live = 0;    // keys of this build
    std::vector<int> m_next; // empty while no key repeats
    QList<int> m_repeated;
};

} // namespace kit
