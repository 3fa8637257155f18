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
    // Hands every view for which `gone` holds (and every deleted one) to the pool.
    template <typename Predicate> void recycleIf(ReusePool &pool, Predicate gone) {
        for (auto it = m_views.begin(); it != m_views.end();) {
            if (!it.value() || gone(it.key())) {
                pool.enqueue(it.value());
                it = m_views.erase(it);
            } else {
                ++it;
            }
        }
    }
    void recycleAll(ReusePool &pool) {
        recycleIf(pool, [](const IndexPath &) { return true; });
    }

private:
    QHash<IndexPath, QPointer<View>> m_views;
};

} // namespace kit
