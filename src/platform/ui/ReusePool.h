#pragma once

#include "platform/ui/IndexPath.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <optional>

class QWidget;

namespace kit {

class ReusableView;

// Views that scrolled out of sight, kept by reuse identifier until a list asks for one again.
class ReusePool {
public:
    // Hides the view; keeps a ReusableView with an identifier and deletes anything else (later).
    void enqueue(QWidget *view);
    // A kept view with that identifier, prepared for reuse, or nullptr.
    ReusableView *dequeue(const QString &identifier);

private:
    QHash<QString, QList<QPointer<ReusableView>>> m_views;
};

// The views a list shows now, by index path.
template <typename View> class VisibleViews {
public:
    View *value(const IndexPath &path) const { return m_views.value(path); }
    void insert(const IndexPath &path, View *view) { m_views.insert(path, view); }
    bool contains(const IndexPath &path) const { return m_views.contains(path); }

    QList<IndexPath> paths() const {
        QList<IndexPath> result;
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it)
            if (it.value())
                result.append(it.key());
        std::sort(result.begin(), result.end());
        return result;
    }
    QList<View *> views() const {
        QList<View *> result;
        for (const IndexPath &path : paths())
            result.append(m_views.value(path));
        return result;
    }
    std::optional<IndexPath> pathOf(const View *view) const {
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it)
            if (it.value() == view)
                return it.key();
        return std::nullopt;
    }
    // Hands every view for which `gone` holds (and every deleted one) to the pool, kept ones included: a row
    // that a reload took off screen frees its widget for the rows it brought.
    template <typename Predicate> void recycleIf(ReusePool &pool, Predicate gone) {
        for (auto *views : {&m_views, &m_kept}) {
            for (auto it = views->begin(); it != views->end();) {
                if (!it.value() || gone(it.key())) {
                    pool.enqueue(it.value());
                    it = views->erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    // A reload: the views shown now wait for their rows to be asked for again (takeKept), so that a row that
    // stays on screen keeps its widget, and with it the keyboard and screen-reader focus and a press in
    // progress. What no row takes back goes to the pool (dropKept).
    void keepForReload(ReusePool &pool) {
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
            if (View *older = m_kept.take(it.key()))
                pool.enqueue(older);
            if (it.value())
                m_kept.insert(it.key(), it.value());
        }
        m_views.clear();
    }
    // The view that showed the row before the reload, when it is of the kind asked for.
    View *takeKept(const IndexPath &path, const QString &identifier) {
        const auto it = m_kept.constFind(path);
        if (it == m_kept.cend() || !it.value() || it.value()->reuseIdentifier() != identifier)
            return nullptr;
        View *view = it.value();
        m_kept.erase(it);
        return view;
    }
    void dropKept(ReusePool &pool) {
        for (const QPointer<View> &view : std::as_const(m_kept))
            pool.enqueue(view);
        m_kept.clear();
    }

private:
    QHash<IndexPath, QPointer<View>> m_views;
    QHash<IndexPath, QPointer<View>> m_kept;
};

} // namespace kit
