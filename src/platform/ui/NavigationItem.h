#pragma once

#include "platform/ui/BarButtonItem.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace kit {

// What a screen shows in the navigation bar while it is on top. Items set here are owned by the item.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // A custom widget in place of the title label (owned by the item).
    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);

    BarButtonItem *leftBarButtonItem() const { return m_left.value(0); }
    void setLeftBarButtonItem(BarButtonItem *item) {
        setLeftBarButtonItems(item ? QList{item} : QList<BarButtonItem *>{});
    }
    QList<BarButtonItem *> leftBarButtonItems() const;
    void setLeftBarButtonItems(const QList<BarButtonItem *> &items);

    BarButtonItem *rightBarButtonItem() const { return m_right.value(0); }
    void setRightBarButtonItem(BarButtonItem *item) {
        setRightBarButtonItems(item ? QList{item} : QList<BarButtonItem *>{});
    }
    // First item is the outermost (right-most), as on the phone.
    QList<BarButtonItem *> rightBarButtonItems() const;
    void setRightBarButtonItems(const QList<BarButtonItem *> &items);

Q_SIGNALS:
    void changed();

private:
    void adopt(const QList<BarButtonItem *> &items, QList<QPointer<BarButtonItem>> &side);

    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<QPointer<BarButtonItem>> m_left;
    QList<QPointer<BarButtonItem>> m_right;
};

} // namespace kit
