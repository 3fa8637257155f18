/*
 * Holds what the bar shows for one screen: a title, an optional title widget, and left and right
 * button lists. Each set emits changed, so a bar showing the item can refresh. The item takes
 * ownership: a replaced title view is deleted at once, replaced buttons later.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/LiveObjects.h"

namespace kit {

NavigationItem::NavigationItem(QObject *parent) : QObject(parent) {}

void NavigationItem::setTitle(const QString &title) {
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void NavigationItem::setTitleView(QWidget *view) {
    if (m_titleView == view)
        return;
    delete m_titleView;
    m_titleView = view;
    Q_EMIT changed();
}

QList<BarButtonItem *> NavigationItem::leftBarButtonItems() const {
    return liveObjects(m_left);
}

QList<BarButtonItem *> NavigationItem::rightBarButtonItems() const {
    return liveObjects(m_right);
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem *> &items) {
    adopt(items, m_left);
    Q_EMIT changed();
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem *> &items) {
    adopt(items, m_right);
    Q_EMIT changed();
}

void NavigationItem::adopt(const QList<BarButtonItem *> &items, QList<QPointer<BarButtonItem>> &side) {
    // Buttons that stay in the new list survive; only those dropped are scheduled for deletion.
    for (const auto &old : std::as_const(side))
        if (old && !items.contains(old.data()))
            old->deleteLater();
    side.clear();
    for (BarButtonItem *item : items) {
        item->setParent(this);
        // UniqueConnection keeps a button that stays from being connected twice.
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
        side.append(item);
    }
}

} // namespace kit
