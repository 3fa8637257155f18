#pragma once

#include "platform/ui/ViewController.h"

namespace kit {

class TabBar;

// Tabs of screens with a tab bar at the bottom; hides the bar while the selected tab's navigation stack
// holds a pushed screen that asks for it (hidesBottomBarWhenPushed).
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject *parent = nullptr);
    ~TabBarController() override;

    // Takes ownership; earlier tabs that are not in the list are deleted.
    void setViewControllers(const QList<ViewController *> &controllers);
    QList<ViewController *> viewControllers() const;

    int selectedIndex() const { return m_selected; }
    // Programmatic selection: does not consult shouldSelectViewController().
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;

    TabBar *tabBar();
    bool isTabBarHidden() const;

    StatusBarStyle preferredStatusBarStyle() const override;
    bool prefersStatusBarHidden() const override;

Q_SIGNALS:
    void selectedIndexChanged(int index);
    // After a person's tap was allowed (re-tapping the selected tab included).
    void didSelectViewController(kit::ViewController *controller);

protected:
    // Consulted on every tap, also on the selected tab; false keeps the current tab.
    virtual bool shouldSelectViewController(ViewController *controller);
    void loadView() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTabTapped(int index);
    void layoutContent();
    void updateTabBarVisibility();
    void watch(ViewController *controller);

    QList<QPointer<ViewController>> m_tabs;
    TabBar *m_tabBar = nullptr;
    int m_selected = -1;
};

} // namespace kit
