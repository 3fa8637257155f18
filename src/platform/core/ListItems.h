#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace kit {

// The item a row or cell shows, nothing for a position outside the list: the one bounds check of every
// list screen, whatever the table or grid asks for while its data changes.
template <typename T> std::optional<T> itemAt(const QList<T> &items, qsizetype index) {
    if (index < 0 || index >= items.size())
        return std::nullopt;
    return items.at(index);
}

// The key of the item at `index` (`keyOf` of it: a member, or a function of the item), empty for a position
// outside the list: what a data source gives for the row or tile that shows the item. Items may share a key:
// the table or grid tells them apart (kit::ItemKeys).
template <typename T, typename KeyOf> QString keyAt(const QList<T> &items, qsizetype index, KeyOf keyOf) {
    if (index < 0 || index >= items.size())
        return {};
    return QString(std::invoke(keyOf, items.at(index)));
}

// The keys that more than one item shares, in `before` or in `now`, whose number of items differs between
// them: such items are told apart only by their turn among their key, which says nothing once their number
// changed, so none of them is taken for one of before.
inline QSet<QString> copiesChanged(const QList<QString> &before, const QList<QString> &now) {
    QHash<QString, std::pair<int, int>> counts; // before, now
    for (const QString &key : before)
        ++counts[key].first;
    for (const QString &key : now)
        ++counts[key].second;
    QSet<QString> changed;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const auto [was, is] = it.value();
        if (was != is && std::max(was, is) > 1)
            changed.insert(it.key());
    }
    return changed;
}

// `fresh` in the places the member saw: an item of `shown` that `fresh` still holds (by `keyOf`) stays in its
// row with its fresh value, an item `fresh` no longer holds leaves, and new items follow in `fresh`'s order.
template <typename T, typename KeyOf>
QList<T> inShownOrder(const QList<T> &shown, const QList<T> &fresh, KeyOf keyOf) {
    QList<T> ordered;
    ordered.reserve(fresh.size());
    QList<bool> placed(fresh.size(), false);
    for (const T &old : shown) {
        for (qsizetype i = 0; i < fresh.size(); ++i) {
            if (!placed.at(i) && keyOf(fresh.at(i)) == keyOf(old)) {
                placed[i] = true;
                ordered.append(fresh.at(i));
                break;
            }
        }
    }
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        if (!placed.at(i))
            ordered.append(fresh.at(i));
    }
    return ordered;
}

} // namespace kit
