/*
 * Moves the menu's view in or out along the x axis. animateTransition picks the positions:
 * appearing, it keeps the view's current position as the end, moves the view one width left of it,
 * then slides and fades it from 0 to 1; leaving, it slides to one width left and fades from 1 to
 * 0. moveAndFade runs the slide and fade side by side over durationMs, or, when no animation is
 * wanted, jumps and calls done at once.
 */
#include "MenuTransitionAnimator.h"

#include "platform/ui/Animations.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace {
// Moves the view to `to` and its opacity to `opacity`; `done` follows, after the animation when there is one.
void moveAndFade(QWidget *view, const QPoint &to, qreal fromOpacity, qreal toOpacity, bool animated,
                 std::function<void()> done) {
    // The jump sets no opacity, so the view keeps whatever it showed.
    if (!kit::Animations::shouldAnimate(animated)) {
        view->move(to);
        done();
        return;
    }
    // A fresh effect is set each run, starting at fromOpacity, so the fade never starts from a
    // leftover value.
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(fromOpacity);
    view->setGraphicsEffect(effect);
    auto *group = new QParallelAnimationGroup(view);
    auto *slide = new QPropertyAnimation(view, "pos", group);
    slide->setEndValue(to);
    slide->setDuration(MenuTransitionAnimator::durationMs);
    auto *fade = new QPropertyAnimation(effect, "opacity", group);
    fade->setEndValue(toOpacity);
    fade->setDuration(MenuTransitionAnimator::durationMs);
    QObject::connect(group, &QAbstractAnimation::finished, view,
                     [view = QPointer<QWidget>(view), done = std::move(done)] {
                         // A finished fade leaves no effect behind: the list draws as usual.
                         if (view)
                             view->setGraphicsEffect(nullptr);
                         done();
                     });
    // The group deletes itself once stopped; being parented to the view, it also goes with the
    // view.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

void MenuTransitionAnimator::animateTransition(QWidget *view, bool animated,
                                               std::function<void()> done) const {
    // For a 300-wide view this is (-300, 0): fully left of the screen, with y set to 0.
    const QPoint offScreen(-view->width(), 0);
    if (isAppear) {
        const QPoint final = view->pos();
        view->move(offScreen);
        moveAndFade(view, final, 0, 1, animated, std::move(done));
    } else {
        moveAndFade(view, offScreen, 1, 0, animated, std::move(done));
    }
}
