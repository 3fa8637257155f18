#pragma once

#include <QColor>

class QWidget;

namespace kit {

// Small styling helpers shared by the kit's widgets and the app's screens.
class ViewStyle {
public:
    // Fills the widget's background with the colour (an alpha below 255 lets the parent show through).
    static void setBackgroundColor(QWidget *widget, const QColor &color);
    static QColor backgroundColor(const QWidget *widget);
};

} // namespace kit
