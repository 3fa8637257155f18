#include "platform/core/KeptChoice.h"

#include <algorithm>

namespace kit {

namespace {
int copiesOf(const QList<KeptChoice::Item> &items, const QString &key) {
    return int(std::count_if(items.cbegin(), items.cend(),
                             [&key](const KeptChoice::Item &item) { return item.key == key; }));
}

// The only item of `key` titled `title`, -1 when none or more.
int onlyTitled(const QList<KeptChoice::Item> &items, const QString &key, const QString &title) {
    int found = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).key != key || items.at(i).title != title)
            continue;
        if (found >= 0)
            return -1;
        found = int(i);
    }
    return found;
}
} // namespace

// Their turn among their key tells the items of one key apart only while their number holds. Once it
// changed, the chosen item is still told apart when it stands where it stood and reads as it did, or else
// by its title, when one item of the key alone bears it now: what the member reads is that item, as a
// list's row is found by what it reads.
int KeptChoice::toldApart(const QList<Item> &before, int chosen, const QList<Item> &now) {
    const Item &item = before.at(chosen);
    if (chosen < now.size() && now.at(chosen).key == item.key && now.at(chosen).title == item.title)
        return chosen;
    return onlyTitled(now, item.key, item.title);
}

std::optional<KeptChoice::Replaced> KeptChoice::setItems(const QList<Item> &items, int fallback) {
    const int chosen = index();
    const std::optional<Item> before = chosen >= 0 ? std::optional(m_items.at(chosen)) : std::nullopt;
    const int copies = before ? copiesOf(m_items, m_key) : -1;
    const int copiesNow = copiesOf(items, m_key);
    const int told = before && copies != copiesNow ? toldApart(m_items, chosen, items) : -1;
    m_items = items;
    m_listed = true;
    if (told >= 0) {
        chooseAt(told);
        return std::nullopt;
    }
    if (m_chosen && indexOf(m_key, m_occurrence) >= 0 && (copies < 0 || copies == copiesNow))
        return std::nullopt;
    if (items.isEmpty() || fallback < 0) {
        m_chosen = false;
        return std::nullopt;
    }
    // Still listed under its key and title, but not told from the others that read alike: said so, never
    // "gone".
    const int sharedBy =
        before ? int(std::count_if(items.cbegin(), items.cend(),
                                   [&before](const Item &item) {
                                       return item.key == before->key && item.title == before->title;
                                   }))
               : 0;
    chooseAt(fallback < items.size() ? fallback : 0);
    if (!before)
        return std::nullopt;
    return Replaced{*before, m_items.at(index()), sharedBy};
}

bool KeptChoice::choose(const QString &key, int occurrence) {
    if (occurrence < 0 || (m_listed && indexOf(key, occurrence) < 0))
        return false;
    m_key = key;
    m_occurrence = occurrence;
    m_chosen = true;
    return true;
}

bool KeptChoice::chooseAt(int index) {
    if (index < 0 || index >= m_items.size())
        return false;
    const QString &key = m_items.at(index).key;
    int occurrence = 0;
    for (int i = 0; i < index; ++i)
        occurrence += m_items.at(i).key == key ? 1 : 0;
    return choose(key, occurrence);
}

QString KeptChoice::title() const {
    const int at = index();
    return at >= 0 ? m_items.at(at).title : QString();
}

int KeptChoice::index() const {
    return m_chosen ? indexOf(m_key, m_occurrence) : -1;
}

int KeptChoice::indexOf(const QString &key, int occurrence) const {
    int seen = 0;
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).key == key && seen++ == occurrence)
            return int(i);
    return -1;
}

QString KeptChoice::gone(const QString &title) {
    return QStringLiteral("「%1」已不在列表中").arg(title);
}

QString KeptChoice::twins(const QString &title, int count) {
    return QStringLiteral("列表中现有%1项「%2」，无法分辨").arg(count).arg(title);
}

QString KeptChoice::notice(const Replaced &replaced) {
    return (replaced.sharedBy > 1 ? twins(replaced.gone.title, replaced.sharedBy)
                                  : gone(replaced.gone.title)) +
           QStringLiteral("，已改为「%1」").arg(replaced.shown.title);
}

QString KeptChoice::waitReason(const Replaced &replaced) {
    return QStringLiteral("已改为「%1」，请先核对").arg(replaced.shown.title);
}

} // namespace kit
