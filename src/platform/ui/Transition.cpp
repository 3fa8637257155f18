#include "platform/ui/Transition.h"

#include "platform/ui/Animations.h"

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
    QObject::connect(animation, &QPropertyAnimation::finished, animation, [done = std::move(done)] {
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kit
