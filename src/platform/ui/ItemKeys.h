#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/KeyIndex.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace kit {

// The items a list shows: how many per section and each one's key, kept from one reload to the next so
// that what stood at a place before a reload is found where its item stands now. Keys are asked once per
// reload, never while the list scrolls.
//
// A data source gives each item's own key, copies and all. Copies of one key are told apart here by their
// turn ("id#1" for the second), in one pass over the list. Their turn tells them apart while their number
// holds. When a reload changes how many items share a key, an item of that key is followed only where it
// stands where it stood (its place holds an item of that key again); the others of them are gone, with what
// was aimed at them. The keys they get from then on differ from every key they had before, so that a press or
// a screen reader's object aimed at one of them before never reaches another (the list keeps the aim of a
// row it followed).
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

    int count() const { return m_now.total; }
    bool contains(const IndexPath &path) const { return m_now.contains(path); }
    // The place that stands in for one gone: the same section and row, clamped to what there is now.
    std::optional<IndexPath> nearest(const IndexPath &path) const;
    std::optional<IndexPath> first() const { return m_now.at(0); }
    std::optional<IndexPath> last() const { return m_now.at(m_now.total - 1); }
    // The item `by` places before (negative) or after `path` in reading order, across sections.
    std::optional<IndexPath> step(const IndexPath &path, int by) const;

    // How many items are listed now under the data source's key that `toldKey` (as keyAt gave it, maybe
    // before the last reload) was made from; 0 when none.
    int sharedBy(const QString &toldKey) const;
    // How many items are listed now under the key of the item at `before` before the last reload; 0 when it
    // had no key.
    int sharedByBefore(const IndexPath &before) const;
    // The places of the items listed now under that same key, in order; none when no item has it.
    QList<IndexPath> placesSharing(const QString &toldKey) const;
    QList<IndexPath> placesSharingBefore(const IndexPath &before) const;
    // The keys whose copies changed that are remembered: those listed now or before the last reload.
    int copiesChangedCount() const { return int(m_copiesChanged.size()); }

private:
    struct Table {
        QVector<int> counts;
        QVector<int> starts;   // flat index of each section's first item
        QVector<QString> keys; // flat, as the data source gave them; empty when no item has a key
        KeyIndex index;
        int total = 0;

        bool contains(const IndexPath &path) const;
        int flat(const IndexPath &path) const { return starts.at(path.section) + path.row; }
        QString rawKeyAt(const IndexPath &path) const;
        std::optional<IndexPath> at(int flat) const;
        QList<IndexPath> placesOf(const KeyIndex::Entry *entry) const;
    };

    void markCopiesChanged();
    void forgetCopiesChanged();
    // The key told apart: its turn, and the reload from which the number of its copies holds.
    QString distinct(const QString &key, int turn) const;
    // The readings of a key as keyAt made it: the data source's key and its turn.
    QList<std::pair<QString, int>> readings(const QString &told) const;
    // The entry of the key a told key was made from: the reading under which it is listed now, else any
    // listed reading.
    const KeyIndex::Entry *entryOf(const QString &toldKey) const;

    KeyIds m_ids; // the numbers of the keys of every table
    Table m_now;
    Table m_before;
    Table m_spare; // the table of two reloads ago, whose storage the next reload takes
    quint64 m_reloads = 0;
    bool m_everKeyed = false;
    // For each key whose number of copies changed while it repeated (or was to repeat), the reload of the
    // last change; only keys listed now or before the last reload.
    QHash<QString, quint64> m_copiesChanged;
};

} // namespace kit
