#pragma once

#include <QPointer>
#include <QWidget>

namespace kit {

class CellScrollView;

// Where the focus goes back to when what took it (a sheet, an alert, a field's panel, a pushed screen)
// goes. A control is itself; a row of a list, or a control in one, is the item it showed: the list puts the
// focus back on that item wherever it stands now, or, when it left meanwhile, says so where the focus lands.
class FocusReturn {
public:
    FocusReturn() = default;
    explicit FocusReturn(QWidget *widget);
    // Where the focus is now.
    static FocusReturn ofFocus();

    // Gives the focus back, unless its place is gone, hidden, disabled or inside `leaving`; false then.
    bool giveBack(const QWidget *leaving = nullptr) const;

private:
    QPointer<QWidget> m_widget;
    QPointer<CellScrollView> m_list;
};

} // namespace kit
