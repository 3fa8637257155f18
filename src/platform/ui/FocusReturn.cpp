#include "platform/ui/FocusReturn.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CellScrollView.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"

#include <QApplication>

namespace kit {

FocusReturn::FocusReturn(QWidget *widget)
    : m_widget(widget), m_list(CellScrollView::holdingCurrent(widget)),
      m_barItem(NavigationBar::itemOf(widget)) {
    for (QWidget *up = widget; m_barItem && up && !m_bar; up = up->parentWidget())
        m_bar = qobject_cast<NavigationBar *>(up);
}

FocusReturn FocusReturn::ofFocus() {
    return FocusReturn(QApplication::focusWidget());
}

FocusReturn FocusReturn::beside(const QWidget *leaving) {
    if (!leaving)
        return {};
    const Window *window = Window::of(leaving);
    QWidget *scope = window ? window->focusScope() : leaving->window();
    QWidget *focused = QApplication::focusWidget();
    const QWidget *from =
        focused && (focused == leaving || leaving->isAncestorOf(focused)) ? focused : leaving;
    return FocusReturn(focusorder::neighbourStop(scope, from, leaving));
}

bool FocusReturn::giveBack(const QWidget *leaving, Qt::FocusReason reason) const {
    const auto takes = [leaving](const QWidget *widget) {
        return widget && widget->isVisible() && widget->isEnabled() &&
               !(leaving && (widget == leaving || leaving->isAncestorOf(widget)));
    };
    // The widget may show another item by now, or none: the list knows where the item went.
    if (takes(m_list)) {
        m_list->takeFocusBack();
        return true;
    }
    QWidget *widget = m_widget;
    // The button a bar made for the item is gone once the bar showed another screen's items.
    if (!takes(widget) && m_bar && m_barItem)
        widget = m_bar->widgetFor(m_barItem);
    if (!takes(widget))
        return false;
    widget->setFocus(reason);
    return true;
}

} // namespace kit
