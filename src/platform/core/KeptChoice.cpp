#include "platform/core/KeptChoice.h"

#include <algorithm>

namespace kit {

namespace {
int copiesOf(const QList<KeptChoice::Item> &items, const QString &key) {
    return int(std::count_if(items.cbegin(), items.cend(),
                             [&key](const KeptChoice::Item &item) { return item.key == key; }));
}
} // namespace

std::optional<KeptChoice::Replaced> KeptChoice::setItems(const QList<Item> &items, int fallback) {
    const std::optional<Item> before = hasChoice() ? std::optional(m_items.at(index())) : std::nullopt;
    // A pick among items of one key is theirs by its turn, which holds only while their number does.
    const int copies = before ? copiesOf(m_items, m_key) : -1;
    m_items = items;
    m_listed = true;
    if (m_chosen && indexOf(m_key, m_occurrence) >= 0 && (copies < 0 || copies == copiesOf(items, m_key)))
        return std::nullopt;
    if (items.isEmpty() || fallback < 0) {
        m_chosen = false;
        return std::nullopt;
    }
    chooseAt(fallback < items.size() ? fallback : 0);
    if (!before)
        return std::nullopt;
    return Replaced{*before, m_items.at(index())};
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
