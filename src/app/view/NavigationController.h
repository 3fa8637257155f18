#pragma once

#include "platform/ui/NavigationController.h"

// Every tab's stack: the app's bar colours, a custom back button on every pushed screen, no tab bar below
// pushed screens, and the login-age check before each push onto a non-empty stack.
class NavigationController : public kit::NavigationController {
    Q_OBJECT
public:
    explicit NavigationController(kit::ViewController *root = nullptr, QObject *parent = nullptr);

    void pushViewController(kit::ViewController *controller, bool animated) override;
    // Pops the top screen, animated: the action of every custom back button.
    void back();

protected:
    void viewDidLoad() override;
};
