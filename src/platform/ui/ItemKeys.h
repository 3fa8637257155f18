#pragma once

#include "platform/ui/IndexPath.h"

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
class ItemKeys {
public:
    using KeyOf = std::function<QString(const IndexPath &)>;

    // Takes the new counts and asks `keyOf` for every item's key; the keys so far are kept to follow from.
    void reload(const QVector<int> &counts, const KeyOf &keyOf);

    // Some item has a key, now or before the last reload.
    bool keyed() const { return !m_now.keys.isEmpty() || !m_before.keys.isEmpty(); }
    // Where the items at `places` before the last reload stand now; an item gone is missing. By key (the
    // nearest place when a key repeats, one place per item), or by position for an item without a key.
    QHash<IndexPath, IndexPath> follow(const QList<IndexPath> &places) const;

    // An item's key now; empty for an item without one.
    QString keyAt(const IndexPath &path) const { return m_now.keyAt(path); }
    // Where the item with `key` stands now, the one nearest `near` when the key repeats.
    std::optional<IndexPath> find(const QString &key, const IndexPath &near) const;

    int count() const { return m_now.total; }
    bool contains(const IndexPath &path) const { return m_now.contains(path); }
    // The place that stands in for one gone: the same section and row, clamped to what there is now.
    std::optional<IndexPath> nearest(const IndexPath &path) const;
    std::optional<IndexPath> first() const { return m_now.at(0); }
    std::optional<IndexPath> last() const { return m_now.at(m_now.total - 1); }
    // The item `by` places before (negative) or after `path` in reading order, across sections.
    std::optional<IndexPath> step(const IndexPath &path, int by) const;

private:
    struct Table {
        QVector<int> counts;
        QVector<int> starts;   // flat index of each section's first item
        QVector<QString> keys; // flat; empty when no item has a key
        int total = 0;

        bool contains(const IndexPath &path) const;
        int flat(const IndexPath &path) const { return starts.at(path.section) + path.row; }
        QString keyAt(const IndexPath &path) const;
        std::optional<IndexPath> at(int flat) const;
    };

    Table m_now;
    Table m_before;
};

} // namespace kit
