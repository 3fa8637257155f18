#pragma once

#include "app/AppConstants.h"

#include <QApplication>
#include <QColor>
#include <QFont>

// Colours and fonts of the promotions tab, in one place until the app's theme takes them over.
namespace DiscountsStyle {
inline QColor lightGray() {
    return QColor(170, 170, 170);
}
inline QColor titleColor() {
    return QColor(Qt::black);
}
inline QColor cardColor() {
    return QColor(Qt::white);
}
inline QFont systemFont(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}
} // namespace DiscountsStyle
