#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>

// A keyboard-only member's way through a screen: Tab from one control to the next, then the keys where the
// focus lands.
namespace KeyboardWalk {

[[nodiscard]] inline bool activate(QWidget *window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Whether the keyboard focus is on `area` or on one of its controls.
inline bool holdsFocus(const QWidget *area) {
    const QWidget *focused = QApplication::focusWidget();
    return focused && (focused == area || area->isAncestorOf(focused));
}

// The focused control as a `Control`, or nullptr.
template <typename Control> Control *focused() {
    return qobject_cast<Control *>(QApplication::focusWidget());
}

// Presses `key` where the keyboard focus is now, as the member's next key press lands.
inline void press(Qt::Key key) {
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), key);
}

// Puts the focus on `start` in its active window, as Tab would, then presses Tab until `arrived` holds, at
// most `stops` times; whether it came to hold.
[[nodiscard]] inline bool tabUntil(QWidget *start, const std::function<bool()> &arrived, int stops = 40) {
    if (!activate(start->window()))
        return false;
    start->setFocus(Qt::TabFocusReason);
    for (int stop = 0; stop < stops && !arrived(); ++stop)
        press(Qt::Key_Tab);
    return arrived();
}

} // namespace KeyboardWalk
