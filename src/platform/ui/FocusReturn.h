#pragma once

#include <QPointer>
#include <QWidget>

namespace kit {

class BarButtonItem;
class CellScrollView;
class NavigationBar;

// Where the focus goes back to when what took it (a sheet, an alert, a field's panel, a pushed screen)
// goes. A control is itself; a row of a list, or a control in one, is the item it showed: the list puts the
// focus back on that item wherever it stands now, or, when it left meanwhile, says so where the focus lands.
// A navigation bar's button is its bar item: the bar makes a new button each time it shows the item.
class FocusReturn {
public:
    FocusReturn() = default;
    explicit FocusReturn(QWidget *widget);
    // Where the focus is now.
    static FocusReturn ofFocus();
    // For a control that leaves with the focus: the stop before it in its window's reading order (in the
    // scope in front), else the one after it, never one inside `leaving`.
    static FocusReturn beside(const QWidget *leaving);

    // Gives the focus back, unless its place is gone, hidden, disabled or inside `leaving`; false then. A
    // control is told `reason` (a list told Tab lands on its current row, as Tab into it does).
    bool giveBack(const QWidget *leaving = nullptr, Qt::FocusReason reason = Qt::OtherFocusReason) const;

private:
    QPointer<QWidget> m_widget;
    QPointer<CellScrollView> m_list;
    QPointer<NavigationBar> m_bar;
    QPointer<BarButtonItem> m_barItem;
};

} // namespace kit
