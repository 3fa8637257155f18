#pragma once

#include "platform/ui/TabBarController.h"

// The window's root for the life of the app: five tabs, each a navigation stack, and the one place that
// reacts to the app's login notifications.
class TabBarController : public kit::TabBarController {
    Q_OBJECT
public:
    explicit TabBarController(QObject *parent = nullptr);
    ~TabBarController() override;

    // Pushes the login screen onto the selected tab, unless that stack already shows it.
    void handleUserLogin();
    // The login-age rule of the stored account.
    void handleTokenCheck();
    // The camera-or-album sheet over the selected tab's top screen.
    void handlePresentImagePicker();

protected:
    void viewDidLoad() override;
    bool shouldSelectViewController(kit::ViewController *controller) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addTabs();
    // Builds the root screen of each stack that has not been built yet, on the app's background.
    void loadRootViews(const QList<kit::ViewController *> &stacks);
    void loadRemainingRootViews();

    bool m_rootViewsLoaded = false;
};
