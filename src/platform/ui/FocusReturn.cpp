#include "platform/ui/FocusReturn.h"

#include "platform/ui/CellScrollView.h"

#include <QApplication>

namespace kit {

FocusReturn::FocusReturn(QWidget *widget)
    : m_widget(widget), m_list(CellScrollView::holdingCurrent(widget)) {}

FocusReturn FocusReturn::ofFocus() {
    return FocusReturn(QApplication::focusWidget());
}

bool FocusReturn::giveBack(const QWidget *leaving) const {
    const auto takes = [leaving](const QWidget *widget) {
        return widget && widget->isVisible() && widget->isEnabled() &&
               !(leaving && (widget == leaving || leaving->isAncestorOf(widget)));
    };
    // The widget may show another item by now, or none: the list knows where the item went.
    if (takes(m_list)) {
        m_list->takeFocusBack();
        return true;
    }
    if (!takes(m_widget))
        return false;
    m_widget->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace kit
