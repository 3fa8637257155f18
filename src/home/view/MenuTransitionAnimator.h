#pragma once

#include <functional>

class QWidget;

// The side menu's way in and out: it slides from one width left of the screen and fades in, and leaves
// the same way.
class MenuTransitionAnimator {
public:
    static constexpr int durationMs = 250;
    // What the presentation is told the transition may take; the animation itself takes durationMs.
    static constexpr double transitionDuration = 2.0;

    explicit MenuTransitionAnimator(bool isAppear = true) : isAppear(isAppear) {}

    // `view` stands at its final frame when presenting; `done` runs when it has arrived or left.
    void animateTransition(QWidget *view, bool animated, std::function<void()> done) const;

    bool isAppear;
};
