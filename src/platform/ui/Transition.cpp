#include "platform/ui/Transition.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Window.h"

#include <QEasingCurve>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace kit {

void Transition::slide(QWidget *widget, const QPoint &from, const QPoint &to, bool animated,
                       std::function<void()> done) {
    if (!Animations::shouldAnimate(animated) || !widget) {
        if (widget)
            widget->move(to);
        if (done)
            done();
        return;
    }
    widget->move(from);
    auto *animation = new QPropertyAnimation(widget, "pos", widget);
    animation->setDuration(Animations::durationMs());
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // No taps while screens slide, so a quick second tap cannot push or dismiss twice; the block goes with
    // the animation.
    if (Window *window = Window::of(widget))
        window->setInputBlocked(animation, true);
    QObject::connect(animation, &QPropertyAnimation::finished, animation, [done = std::move(done)] {
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kit
