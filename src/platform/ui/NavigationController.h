#pragma once

#include "platform/ui/FocusReturn.h"
#include "platform/ui/ViewController.h"

#include <QHash>

namespace kit {

class NavigationBar;

// A stack of screens under one navigation bar. Popped and replaced screens are deleted (deleteLater).
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    // Virtual so that an app can decorate every push and pop.
    virtual void pushViewController(ViewController *controller, bool animated);
    virtual ViewController *popViewControllerAnimated(bool animated);
    QList<ViewController *> popToRootViewControllerAnimated(bool animated);
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    ViewController *visibleViewController() const;

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Whether a pushed (non-root) screen asks to hide the tab bar.
    bool wantsBottomBarHidden() const;

    StatusBarStyle preferredStatusBarStyle() const override;
    bool prefersStatusBarHidden() const override;

Q_SIGNALS:
    // After every change of the stack (push, pop, replace).
    void viewControllersChanged();

protected:
    void loadView() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void transition(ViewController *from, ViewController *to, bool forward, bool animated,
                    std::function<void()> done);
    void layoutContent();
    void showTop();
    void discard(const QList<ViewController *> &controllers);

    QList<QPointer<ViewController>> m_stack;
    // Where the focus was on a screen when another was pushed over it, given back when it is on top again.
    QHash<const ViewController *, FocusReturn> m_focusBack;
    NavigationBar *m_bar = nullptr;
    bool m_barHidden = false;
};

} // namespace kit
