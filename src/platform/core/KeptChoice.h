#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kit {

// What the member chose in a list that comes again (a category, a card, a platform), kept by the item's own
// key, never by its place. Each list that comes keeps the choice wherever its item now stands; when the item
// is gone, another takes its place and the change is handed back, so that the screen tells the member in the
// one wording (notice) before anything is sent for the item now shown. Items that share a key (two
// categories of one title and no id) are told apart by their turn among that key: the second of them stays
// the second of them while the list holds as many of them. When it holds another number of them, the choice
// stays on the item that stands where it stood, or else on the one item of the key that bears its title when
// that title told it from the others; when nothing tells it apart, the choice falls back and that is told,
// rather than moved to another of them.
//
//     const std::optional<kit::KeptChoice::Replaced> replaced =
//         m_type.setItems(categories, &Category::key, &Category::name);
//     ...
//     if (replaced)
//         m_typeNotice->tell(*replaced);
class KeptChoice {
public:
    struct Item {
        QString key;
        QString title;
    };
    // The chosen item left the list, and `shown` is chosen in its place.
    struct Replaced {
        Item gone;
        Item shown;
        // Not 0: the chosen item may still be listed, as one of this many items of its key that nothing tells
        // it from any more.
        int sharedBy = 0;
    };

    // The list as it came. A choice the list still holds stays on it, with the item's new title; a choice
    // among items of one key while the list holds as many of them, or while it can be told apart otherwise. A
    // choice that is gone falls to the item at `fallback` (the first when past the end) and comes back as
    // Replaced. Without a choice yet, or with one made before any list came that this list lacks, the item at
    // `fallback` is chosen and nothing is told; an empty list, or a negative `fallback` (a list where nothing
    // stands in for a choice that left, such as a city of another province), chooses nothing.
    std::optional<Replaced> setItems(const QList<Item> &items, int fallback = 0);
    template <typename T, typename KeyOf, typename TitleOf>
    std::optional<Replaced> setItems(const QList<T> &items, KeyOf keyOf, TitleOf titleOf, int fallback = 0) {
        QList<Item> keyed;
        keyed.reserve(items.size());
        for (const T &item : items)
            keyed.append({std::invoke(keyOf, item), std::invoke(titleOf, item)});
        return setItems(keyed, fallback);
    }

    // The member's pick: the `occurrence`-th item (from 0) of that key. Before any list came any key is
    // taken; after, only a listed one (false otherwise, and the choice stays). chooseAt takes the item's turn
    // among those of its key from its place.
    bool choose(const QString &key, int occurrence = 0);
    bool chooseAt(int index);
    void clear() { m_chosen = false; }

    bool hasChoice() const { return index() >= 0; }
    QString key() const { return hasChoice() ? m_key : QString(); }
    QString title() const;
    // The chosen item's place in the list as it came last; -1 without a choice.
    int index() const;
    // The place of the `occurrence`-th item of `key`; -1 when the list holds fewer.
    int indexOf(const QString &key, int occurrence = 0) const;
    // The chosen item's turn among the items of its key.
    int occurrence() const { return hasChoice() ? m_occurrence : 0; }
    const QList<Item> &items() const { return m_items; }

    // The one wording for an item that is gone, and for a choice that is gone, naming what is shown in its
    // place.
    static QString gone(const QString &title);
    // The one wording for an item still listed that can no longer be told from the others of its key.
    static QString twins(const QString &title, int count);
    static QString notice(const Replaced &replaced);
    // Why a submit waits for a moment after that: the member has yet to look at what is shown now.
    static QString waitReason(const Replaced &replaced);

private:
    // The place in `now` of the item chosen at `chosen` in `before`, told apart from the others of its key
    // without its turn; -1 when it cannot be.
    static int toldApart(const QList<Item> &before, int chosen, const QList<Item> &now);

    QList<Item> m_items;
    QString m_key;
    int m_occurrence = 0;
    bool m_chosen = false;
    bool m_listed = false; // a list has come: a pick must be one of its items
};

} // namespace kit
