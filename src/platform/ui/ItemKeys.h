#pragma once

#include "platform/ui/IndexPath.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

// The items a list shows: how many per section and each one's key, kept from one reload to the next so
// that what stood at a place before a reload is found where its item stands now. Keys are asked once per
// reload, never while the list scrolls.
//
// A data source gives each item's own key, copies and all. Copies of one key are told apart here by their
// turn ("id#1" for the second), in one pass over the list. Only their turn tells them apart, which holds
// while their number holds: when a reload changes how many items share a key, none of them is followed by
// its key (each is gone, with what was aimed at it), and the keys they get from then on differ from every
// key they had before, so that a press or a screen reader's object aimed at one of them before never
// reaches another.
class ItemKeys {
public:
    using KeyOf = std::function<QString(const IndexPath &)>;

    // Takes the new counts and asks `keyOf` for every item's key; the keys so far are kept to follow from.
    void reload(const QVector<int> &counts, const KeyOf &keyOf);

    // Some item has a key, now or before the last reload.
    bool keyed() const { return !m_now.keys.isEmpty() || !m_before.keys.isEmpty(); }
    // Where the items at `places` before the last reload stand now; an item gone is missing. By key (one
    // place per item), or by position for an item without a key.
    QHash<IndexPath, IndexPath> follow(const QList<IndexPath> &places) const;

    // An item's key now, told apart from every other item's; empty for an item without one.
    QString keyAt(const IndexPath &path) const;
    // Where the item with `key` (as keyAt gave it) stands now, if it still does.
    std::optional<IndexPath> find(const QString &key, const IndexPath &near) const;

    // The places of the items listed now under the data source's key that `key` (as keyAt gave it) was made
    // from, in order; none when no item has it.
    QList<IndexPath> placesSharing(const QString &key) const;
    // The same for the key of the item that stood at `before` before the last reload.
    QList<IndexPath> placesSharingBefore(const IndexPath &before) const;

    int count() const { return m_now.total; }
    bool contains(const IndexPath &path) const { return m_now.contains(path); }
    // The place that stands in for one gone: the same section and row, clamped to what there is now.
    std::optional<IndexPath> nearest(const IndexPath &path) const;
    std::optional<IndexPath> first() const { return m_now.at(0); }
    std::optional<IndexPath> last() const { return m_now.at(m_now.total - 1); }
    // The item `by` places before (negative) or after `path` in reading order, across sections.
    std::optional<IndexPath> step(const IndexPath &path, int by) const;

private:
    // One key of the list: its hash, where it stands first and last, and how many items share it. A bucket
    // holds a key of the index only when it bears the index's stamp, so that an index is cleared by taking a
    // new stamp, never by a sweep over its buckets.
    struct Slot {
        quint32 hash;
        quint32 stamp;
        int first;
        int last;
        int copies;
    };

    struct Table {
        QVector<int> counts;
        QVector<int> starts;   // flat index of each section's first item
        QVector<QString> keys; // flat, as the data source gave them; empty when no item has a key
        // The keys' index (open addressing, a power of two long), and for each item the next item of its
        // key (empty while no key repeats). Its storage outlives the table's reload: the index two reloads
        // old gives its buckets to the new one.
        std::unique_ptr<Slot[]> buckets;
        size_t capacity = 0;    // buckets held
        size_t bucketCount = 0; // buckets in use: none while no item has a key
        int bucketShift = 0;    // a hash's bucket is its top bits
        quint32 stamp = 0;
        bool fullHash = false; // keys alike at both ends piled up: every byte of each is hashed
        std::vector<int> next;
        QList<int> repeated; // the buckets of keys that more than one item shares
        int total = 0;

        bool contains(const IndexPath &path) const;
        int flat(const IndexPath &path) const { return starts.at(path.section) + path.row; }
        QString rawKeyAt(const IndexPath &path) const;
        std::optional<IndexPath> at(int flat) const;
        void index();
        bool indexWith(bool full);
        quint32 hashOf(const QString &key) const;
        const Slot *slotOf(const QString &key) const;
        const Slot *slotOf(const QString &key, quint32 hash) const;
        QList<IndexPath> placesOf(const QString &raw) const;
        // The place of the `turn`-th item of the key (from 0), -1 when there are fewer; an item's turn.
        int place(const Slot &slot, int turn) const;
        int turnOf(const Slot &slot, int flat) const;
    };

    void markCopiesChanged();
    // The key told apart: its turn, and the reload from which the number of its copies holds.
    QString distinct(const QString &key, int turn) const;

    Table m_now;
    Table m_before;
    Table m_spare; // the table of two reloads ago, whose storage the next reload takes
    quint64 m_reloads = 0;
    bool m_everKeyed = false;
    // For each key whose number of copies changed while it repeated (or was to repeat), the reload of the
    // last change.
    QHash<QString, quint64> m_copiesChanged;
};

} // namespace kit
