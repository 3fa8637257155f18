#pragma once

#include <QList>
#include <QString>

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
// outside the list: what a data source gives for the row or tile that shows the item.
template <typename T, typename KeyOf> QString keyAt(const QList<T> &items, qsizetype index, KeyOf keyOf) {
    if (index < 0 || index >= items.size())
        return {};
    return QString(std::invoke(keyOf, items.at(index)));
}

// keyAt, told apart from the same key earlier in the list by its turn ("key#1" for the second): every row of
// a list whose items may repeat a key gets its own, and the n-th copy stays the n-th across reloads. An empty
// key stays empty (the row goes by its position).
template <typename T, typename KeyOf>
QString distinctKeyAt(const QList<T> &items, qsizetype index, KeyOf keyOf) {
    const QString key = keyAt(items, index, keyOf);
    if (key.isEmpty())
        return key;
    int turn = 0;
    for (qsizetype i = 0; i < index; ++i)
        turn += QString(std::invoke(keyOf, items.at(i))) == key ? 1 : 0;
    return turn > 0 ? key + u'#' + QString::number(turn) : key;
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
