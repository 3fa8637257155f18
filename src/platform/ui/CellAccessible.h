#pragma once

#include <QAccessibleWidget>

namespace kit {

// A table row or collection item as a screen reader sees it: named by its accessible name, or else by the
// texts it shows, with a press action that does what a tap does (the list's selection follows, as after a
// tap).
class CellAccessible : public QAccessibleWidget {
public:
    explicit CellAccessible(QWidget *cell);

    QString text(QAccessible::Text kind) const override;
    // Focused only while it is the shown widget with the keyboard focus.
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // Once per process, from the cells' constructors.
    static void installFactory();
};

} // namespace kit
