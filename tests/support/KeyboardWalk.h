#pragma once

#include "support/ReloadChecks.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// A keyboard-only member's way through a screen: Tab from one control to the next.
namespace KeyboardWalk {

[[nodiscard]] inline bool activate(QWidget *window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

inline bool holdsFocus(const QWidget *area) {
    const QWidget *focused = QApplication::focusWidget();
    return focused && (focused == area || area->isAncestorOf(focused));
}

// From `start` (given the focus when it takes it, else its window is made active), presses Tab until the
// focus lands in `area` (the area itself or one of its controls), at most `stops` times; false when it never
// does.
[[nodiscard]] inline bool tabInto(QWidget *start, const QWidget *area, int stops = 40) {
    if (start->focusPolicy() != Qt::NoFocus ? !ReloadChecks::giveFocus(start) : !activate(start->window()))
        return false;
    for (int stop = 0; stop < stops && !holdsFocus(area); ++stop)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : start->window(),
                        Qt::Key_Tab);
    return holdsFocus(area);
}

// Presses `key` where the keyboard focus is now, as the member's next key press lands.
inline void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace KeyboardWalk
