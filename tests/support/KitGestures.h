#pragma once

#include "platform/ui/ScrollView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <QScroller>
#include <QTest>

// Finger gestures on kit scroll views, and a screen reader's press. The scroller applies a drag on its own
// timer ticks, so each move waits until the content has followed before the next one.
namespace KitGestures {

inline void moveAndSettle(kit::ScrollView *view, const QPoint &pos) {
    const QPointF before = view->contentOffset();
    QTest::mouseMove(view->viewport(), pos, 16);
    QScroller *scroller = view->scroller();
    QTRY_VERIFY_WITH_TIMEOUT(scroller->state() != QScroller::Dragging || view->contentOffset() != before,
                             2000);
}

// Presses at `from`, moves in `steps` to `to` and, when `release` is set, lets go there.
inline void drag(kit::ScrollView *view, const QPoint &from, const QPoint &to, int steps = 20,
                 bool release = true) {
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        moveAndSettle(view, from + (to - from) * i / steps);
    if (release)
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to, 16);
}

// What a screen reader's press does to a control: its own press action, never a synthesised click.
inline void press(QObject *control) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The same on a control that a screen reader can name, as a user who hears it would press it.
inline void pressNamed(QObject *control) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    press(control);
}

// The same on a button, returning once the click it starts has landed: the press shows the button down for a
// moment and clicks on a timer, so what the click does can only be checked after that.
inline void pressAndLand(QAbstractButton *button) {
    const QPointer<QAbstractButton> target(button);
    press(button);
    QTRY_VERIFY_WITH_TIMEOUT(!target || !target->isDown(), 5000);
}

} // namespace KitGestures
