#pragma once

#include <QAccessibleWidget>

namespace kit {

// A table row or collection item as a screen reader sees it: named by its accessible name, or else by the
// texts it shows, with a press action that does what a tap does (the list's selection follows, as after a
// tap). It is made for the item the cell shows: once the cell left that item its press taps nothing, and
// when the cell shows another item the object is dropped, so that a screen reader makes a new one.
class CellAccessible : public QAccessibleWidget {
public:
    explicit CellAccessible(QWidget *cell);
    ~CellAccessible() override;

    QString text(QAccessible::Text kind) const override;
    // Focused only while it is the shown widget with the keyboard focus.
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Something asked the object what it is or for its actions: it may be held for later.
    bool wasAsked() const { return m_asked; }

    // Once per process, from the cells' constructors.
    static void installFactory();

private:
    mutable bool m_asked = false;
};

} // namespace kit
