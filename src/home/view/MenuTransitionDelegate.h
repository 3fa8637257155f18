#pragma once

#include "home/view/MenuTransitionAnimator.h"
#include "platform/ui/ViewController.h"

// The side menu's presentation: a new animator for each way, in and out.
class MenuTransitionDelegate : public kit::TransitioningDelegate {
public:
    void animatePresentation(QWidget *view, bool animated, std::function<void()> done) override {
        MenuTransitionAnimator(true).animateTransition(view, animated, std::move(done));
    }
    void animateDismissal(QWidget *view, bool animated, std::function<void()> done) override {
        MenuTransitionAnimator(false).animateTransition(view, animated, std::move(done));
    }
};
