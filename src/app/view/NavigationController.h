#pragma once

#include "platform/ui/NavigationController.h"

// A pushed screen that takes its back button over: it is asked first and pops itself when it wants to.
class BackButtonHandling {
public:
    virtual ~BackButtonHandling() = default;
    virtual void buttonClicked() = 0;
};

// Every tab's stack: the app's bar colours, a custom back button on every pushed screen, no tab bar below
// pushed screens, and the login-age check before each push onto a non-empty stack.
class NavigationController : public kit::NavigationController {
    Q_OBJECT
public:
    explicit NavigationController(kit::ViewController *root = nullptr, QObject *parent = nullptr);

    void pushViewController(kit::ViewController *controller, bool animated) override;
    // The action of every custom back button: the top screen's own handling when it has one, else a pop,
    // animated.
    void back();

protected:
    void viewDidLoad() override;
};
