#pragma once

#include "platform/ui/ReusableView.h"

#include <QAccessibleWidget>
#include <QPointer>

class QAbstractButton;

namespace kit {

// A screen reader's object on a row or a control in one, which a screen reader may hold across reloads:
// it knows whether anything asked it what it is or for its actions, so that its row drops it, rather than
// letting it reach another item, only when it may be held.
class HeldAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Something asked the object what it is or for its actions: it may be held for later.
    bool wasAsked() const { return m_asked; }

protected:
    // Called by every question; the first one may take what the object is aimed at.
    virtual void asked() const { m_asked = true; }

    mutable bool m_asked = false;
};

// A table row or collection item as a screen reader sees it: named by its accessible name, or else by the
// texts it shows, with a press action that does what a tap does (the list's selection follows, as after a
// tap). It is made for the item the cell shows: once the cell left that item its press taps nothing, and
// when the cell shows another item the object is dropped, so that a screen reader makes a new one.
class CellAccessible : public HeldAccessible {
public:
    explicit CellAccessible(QWidget *cell);
    ~CellAccessible() override;

protected:
    // The first question takes the item the row shows then.
    void asked() const override;

public:
    QString text(QAccessible::Text kind) const override;
    // Focused only while it is the shown widget with the keyboard focus.
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Once per process, from the cells' constructors.
    static void installFactory();

private:
    mutable RowItemRef m_item;
};

// A button in a table row or collection item (a mark, 检视, 申请, a tool button, one with a menu) as a screen
// reader sees it, aimed at the item its row shows when a screen reader first asks it anything. Its press acts
// at once, as its row's item decides; once held, it dies when the row is given another item, as the row's own
// object does.
class RowControlAccessible : public HeldAccessible {
public:
    RowControlAccessible(QAbstractButton *button, ReusableView *row);
    ~RowControlAccessible() override;

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

protected:
    // The first question takes the aim: Qt makes an object whenever a control's name changes, and one that
    // nobody asked anything is held by no screen reader.
    void asked() const override;

private:
    friend class ReusableView;
    QAbstractButton *button() const;

    QPointer<ReusableView> m_row;
    mutable RowItemRef m_aim;
};

} // namespace kit
