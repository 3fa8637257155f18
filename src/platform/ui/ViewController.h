#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace kit {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

enum class ModalPresentationStyle {
    FullScreen,        // covers the window; the presenter disappears
    OverCurrentContext // transparent: the presenter stays visible below
};

enum class StatusBarStyle { Default, LightContent };

// Moves a presented controller's view in and out instead of the default slide from the bottom.
class TransitioningDelegate {
public:
    virtual ~TransitioningDelegate() = default;
    // `view` already stands in the window at its final frame; `done` runs once it has arrived.
    virtual void animatePresentation(QWidget *view, bool animated, std::function<void()> done) = 0;
    // `done` runs once the view has left; the presentation then hides and deletes it.
    virtual void animateDismissal(QWidget *view, bool animated, std::function<void()> done) = 0;
};

// One screen: owns a lazily created root view and receives the appearance callbacks from its container.
// Containers (navigation, tab bar, window, presentation) own the controllers put into them.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // The root view; the first call runs loadView() then viewDidLoad().
    QWidget *view();
    // The screen whose view holds `widget`: the innermost one.
    static ViewController *holding(const QWidget *widget);
    bool isViewLoaded() const { return !m_view.isNull(); }
    void loadViewIfNeeded() { view(); }

    QString title() const { return m_title; }
    // Also sets the navigation item's title, as on the phone.
    void setTitle(const QString &title);

    NavigationItem *navigationItem();
    TabBarItem *tabBarItem();
    bool hasOwnTabBarItem() const { return m_tabBarItem != nullptr; }

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // Containment.
    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;
    // Takes ownership; the caller places the child's view inside its own view.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    // Nearest enclosing container of that kind (through parents and presenters).
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // Presentation. The presenter owns the presented controller until it is dismissed; then it is deleted
    // (deleteLater). Presenting on a controller that already presents goes to the top-most presented one.
    void present(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presents, or this controller itself when it presents nothing.
    void dismiss(bool animated, std::function<void()> completion = {});
    ViewController *presentingViewController() const { return m_presenting; }
    ViewController *presentedViewController() const { return m_presented; }
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    // Not owned: the delegate must live as long as the controller (usually it is one of its members).
    TransitioningDelegate *transitioningDelegate() const { return m_transitioningDelegate; }
    void setTransitioningDelegate(TransitioningDelegate *delegate) { m_transitioningDelegate = delegate; }
    // What Escape does while the keyboard focus is inside this presented controller's view: by default it is
    // dismissed. A controller whose cancel or close runs more (an alert's cancel action) answers as it does.
    virtual void performEscape();

    // Per-screen flags by key (plain dynamic properties): absent reads as false through associatedBool();
    // associatedValue() tells absent (nullopt) from false.
    void setAssociatedBool(const char *key, bool value);
    bool associatedBool(const char *key) const { return associatedValue(key).value_or(false); }
    std::optional<bool> associatedValue(const char *key) const;

    // Status bar answers; the desktop has no status bar, containers forward them for completeness.
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }

    // Appearance callbacks, called by the containers: the appearing screen's viewWillAppear, the
    // disappearing one's viewWillDisappear, [transition], viewDidDisappear, then viewDidAppear.
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    // Called after the root view was resized, so screens can place absolute frames.
    virtual void viewDidLayoutSubviews();

    // True between viewWillAppear and viewWillDisappear.
    bool isVisible() const {
        return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
    }

    // True once the screen has appeared while nothing is presented over it, or over a screen that holds it:
    // it is what the member sees of the app (Application::frontChanged tells when this may change).
    bool isFrontmost() const;

    // Drives the appearance callbacks of this controller and of the children it shows (used by containers).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

Q_SIGNALS:
    void titleChanged(const QString &title);

protected:
    // Creates the root view; the default is a plain widget. Overrides call setView().
    virtual void loadView();
    virtual void viewDidLoad();
    void setView(QWidget *view);

    // Children whose appearance follows this controller's (the default: all of them).
    virtual QList<ViewController *> appearanceChildren() const { return childViewControllers(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    friend class NavigationController;
    friend class TabBarController;
    friend class Window;

    void setParentViewController(ViewController *parent);
    ViewController *topPresented();

    QPointer<QWidget> m_view;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    TabBarItem *m_tabBarItem = nullptr;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_presented;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    TransitioningDelegate *m_transitioningDelegate = nullptr;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
    bool m_hidesBottomBarWhenPushed = false;
    bool m_loadingView = false;
};

} // namespace kit
