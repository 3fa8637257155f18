#include "platform/ui/ViewStyle.h"

#include <QPalette>
#include <QWidget>

namespace kit {

void ViewStyle::setBackgroundColor(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A widget inside a scroll view would otherwise fill with the viewport's inherited role (Base).
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(color.isValid() && color.alpha() > 0);
}

QColor ViewStyle::backgroundColor(const QWidget *widget) {
    return widget->autoFillBackground() ? widget->palette().color(QPalette::Window) : QColor(Qt::transparent);
}

} // namespace kit
