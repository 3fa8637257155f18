#pragma once

#include <QColor>

namespace kit {

// The kit's own colours, the ones its bars and tables draw with unless a screen says otherwise. The app's
// theme reads the ones it shares from here, so that each colour is written once.
class Palette {
public:
    // Behind plain tables and their rows; the app's theme draws its white with it.
    static QColor white() { return QColor(0xFF, 0xFF, 0xFF); }
    // Behind grouped tables and the app's screens.
    static QColor groupedBackground() { return QColor(0xEF, 0xEF, 0xF4); }
    // The tint of bar buttons and of a selected tab.
    static QColor tint() { return QColor(0x00, 0x7A, 0xFF); }
    // The background of the navigation and tab bars.
    static QColor barBackground() { return QColor(248, 248, 248); }
    // An unselected tab's tint.
    static QColor unselectedTint() { return QColor(146, 146, 146); }
    // The mark around the control that has the keyboard focus.
    static QColor focusMark() { return QColor(0x00, 0x5F, 0xCC); }
};

} // namespace kit
