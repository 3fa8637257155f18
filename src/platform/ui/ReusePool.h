#pragma once

#include "platform/ui/IndexPath.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <iterator>
#include <optional>

class QWidget;

namespace kit {

class ReusableView;

// Views that scrolled out of sight, kept by reuse identifier until a list asks for one again.
class ReusePool {
public:
    // Hides the view, which leaves its item (a press in progress ends in nothing); keeps a ReusableView with
    // an identifier and deletes anything else (later). A view that holds the keyboard focus first hands it to
    // the focus heir.
    void enqueue(QWidget *view);
    // A kept view with that identifier, prepared for reuse, or nullptr.
    ReusableView *dequeue(const QString &identifier);

    // The list whose views these are: it keeps the focus of a view that leaves the screen, so that the
    // keyboard stays in the list rather than jumping to whatever control comes next.
    void setFocusHeir(QWidget *heir) { m_focusHeir = heir; }

private:
    QHash<QString, QList<QPointer<ReusableView>>> m_views;
    QPointer<QWidget> m_focusHeir;
};

// A view's reuse identifier; empty for a widget that is not a ReusableView.
QString reuseIdentifierOf(const QWidget *view);

// The views a list shows now, by index path (cells) or by section (a kind of section view). A section asked
// for that has no view of its own is kept as a null entry, so that it is not asked again while it stays.
template <typename View, typename Key = IndexPath> class VisibleViews {
public:
    View *value(const Key &key) const { return m_views.value(key); }
    bool contains(const Key &key) const { return m_views.contains(key); }
    void insert(const Key &key, View *view) {
        // A data source may hand back a widget it holds itself rather than through the dequeue: shown again,
        // it is no longer the reload's to give away.
        for (auto it = m_kept.begin(); view && it != m_kept.end();)
            it = it.value() == view ? m_kept.erase(it) : std::next(it);
        if (view)
            m_retired.removeAll(view);
        m_views.insert(key, view);
    }

    QList<Key> paths() const {
        QList<Key> result;
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it)
            if (it.value())
                result.append(it.key());
        std::sort(result.begin(), result.end());
        return result;
    }
    QList<View *> views() const {
        QList<View *> result;
        for (const Key &key : paths())
            result.append(m_views.value(key));
        return result;
    }
    std::optional<Key> pathOf(const View *view) const {
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it)
            if (it.value() == view)
                return it.key();
        return std::nullopt;
    }
    // Hands every view for which `gone` holds to the pool, kept ones included: a row or section that a reload
    // took off screen frees its widget for the ones it brought, unless the reload retires such widgets.
    template <typename Predicate> void recycleIf(ReusePool &pool, Predicate gone) {
        for (auto *views : {&m_views, &m_kept}) {
            // Walking a hash visits all its buckets, and begin() would give an empty one its first.
            if (views->isEmpty())
                continue;
            for (auto it = views->begin(); it != views->end();) {
                if (gone(it.key())) {
                    if (views == &m_kept && m_retireUnplaced)
                        m_retired.append(it.value());
                    else
                        pool.enqueue(it.value());
                    it = views->erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    // Hands every view that is not at one of `shown` to the pool, as recycleIf. A scroll step mostly shows
    // what it showed: then nothing is walked.
    template <typename Keys> void recycleAllBut(ReusePool &pool, const Keys &shown) {
        qsizetype staying = 0;
        for (const Key &key : shown)
            staying += qsizetype(m_views.contains(key)) + qsizetype(m_kept.contains(key));
        if (staying != m_views.size() + m_kept.size())
            recycleIf(pool, [&shown](const Key &key) { return !shown.contains(key); });
    }
    // A reload: the views shown now wait for their places to be asked for again (takeKept), so that a row or
    // section view that stays on screen keeps its widget, and with it the keyboard and screen-reader focus
    // and a press in progress. `follow` gives each view's place after the reload (std::nullopt: its item is
    // gone). With `retireUnplaced` (a list whose items have keys), a view that is not shown again waits
    // until the reload is over before another item may take it: a press or a screen reader's action aimed
    // at its item then reaches nothing, never an item that came. What nothing takes back goes to the pool
    // (dropKept).
    template <typename Follow> void keepForReload(ReusePool &pool, Follow follow, bool retireUnplaced) {
        dropKept(pool);
        m_retireUnplaced = retireUnplaced;
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
            if (!it.value())
                continue;
            if (const std::optional<Key> place = follow(it.key()))
                m_kept.insert(*place, it.value());
            else if (retireUnplaced)
                m_retired.append(it.value());
            else
                pool.enqueue(it.value());
        }
        m_views.clear();
    }
    void keepForReload(ReusePool &pool) {
        keepForReload(
            pool, [](const Key &key) { return std::optional<Key>(key); }, false);
    }
    // The view that showed that place before the reload, when it is of the kind asked for.
    View *takeKept(const Key &key, const QString &identifier) {
        const auto it = m_kept.constFind(key);
        if (it == m_kept.cend() || !it.value() || identifier.isEmpty() ||
            reuseIdentifierOf(it.value()) != identifier)
            return nullptr;
        View *view = it.value();
        m_kept.erase(it);
        return view;
    }
    void dropKept(ReusePool &pool) {
        for (const QPointer<View> &view : std::as_const(m_kept))
            pool.enqueue(view);
        for (const QPointer<View> &view : std::as_const(m_retired))
            pool.enqueue(view);
        m_kept.clear();
        m_retired.clear();
        m_retireUnplaced = false;
    }

private:
    QHash<Key, QPointer<View>> m_views;
    QHash<Key, QPointer<View>> m_kept;
    QList<QPointer<View>> m_retired;
    bool m_retireUnplaced = false;
};

} // namespace kit
