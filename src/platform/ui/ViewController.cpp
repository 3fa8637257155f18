/*
 * Manages a screen around its view, loaded on first use: view() runs loadView and viewDidLoad
 * once, setView tags the widget so holding() can find the screen from any child widget, and an
 * event filter turns resizes into viewDidLayoutSubviews. Controllers form two chains, parents
 * holding children and presenters holding the screen they present; appearance transitions run
 * begin then end down the children. present and dismiss drive those transitions around a slide or
 * a transitioning delegate's animation, hiding and showing again the screen a full-screen
 * presentation covers.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/LiveObjects.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QShortcut>
#include <QTimer>

Q_LOGGING_CATEGORY(lcKitController, "tavrix.kit.controller")

namespace kit {

ViewController::ViewController(QObject *parent) : QObject(parent) {}

// Deleting through the QPointer does nothing when the widget was already destroyed elsewhere.
ViewController::~ViewController() {
    delete m_view.data();
}

// m_loadingView makes a call from inside loadView return the view as it stands, possibly null,
// instead of loading twice. A loadView that sets no view gets a plain QWidget, and viewDidLoad
// runs only after the flag is cleared.
QWidget *ViewController::view() {
    if (m_view || m_loadingView)
        return m_view;
    m_loadingView = true;
    loadView();
    if (!m_view)
        setView(new QWidget);
    m_loadingView = false;
    viewDidLoad();
    return m_view;
}

namespace {
// Dynamic property on the view naming the controller that holds it; kept as a QPointer so a
// destroyed controller reads back as null.
constexpr const char *kScreenOfView = "kitViewController";
} // namespace

// The old view loses the filter and the property so it no longer reports to this controller; a
// null view only detaches.
void ViewController::setView(QWidget *view) {
    if (m_view == view)
        return;
    if (m_view) {
        m_view->removeEventFilter(this);
        m_view->setProperty(kScreenOfView, QVariant());
    }
    m_view = view;
    if (view) {
        view->installEventFilter(this);
        view->setProperty(kScreenOfView, QVariant::fromValue(QPointer<QObject>(this)));
    }
}

// Walks up from the widget through its parents and returns the first tagged ancestor whose
// controller is still alive, so the innermost screen wins over the screens that contain it.
ViewController *ViewController::holding(const QWidget *widget) {
    for (; widget; widget = widget->parentWidget())
        if (const QVariant screen = widget->property(kScreenOfView); screen.isValid())
            if (auto *controller = qobject_cast<ViewController *>(screen.value<QPointer<QObject>>()))
                return controller;
    return nullptr;
}

void ViewController::loadView() {
    setView(new QWidget);
}

void ViewController::viewDidLoad() {}
void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}
void ViewController::viewDidLayoutSubviews() {}

// Only resizes of the current view are reported, and the event is passed on, never consumed.
bool ViewController::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_view && event->type() == QEvent::Resize)
        viewDidLayoutSubviews();
    return QObject::eventFilter(watched, event);
}

// An unchanged title updates nothing and emits nothing; a new one also creates the navigation item
// when there is none yet.
void ViewController::setTitle(const QString &title) {
    if (m_title == title)
        return;
    m_title = title;
    navigationItem()->setTitle(title);
    Q_EMIT titleChanged(title);
}

// Made on first use as a QObject child of this controller, so it lives as long as the controller.
NavigationItem *ViewController::navigationItem() {
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

TabBarItem *ViewController::tabBarItem() {
    if (!m_tabBarItem)
        m_tabBarItem = new TabBarItem(this);
    return m_tabBarItem;
}

QList<ViewController *> ViewController::childViewControllers() const {
    return liveObjects(m_children);
}

// A null child, or one already under this controller, is ignored. Otherwise the child leaves any
// earlier parent's list first, and takes this controller as QObject parent too, so it is deleted
// with it.
void ViewController::addChildViewController(ViewController *child) {
    if (!child || child->m_parent == this)
        return;
    child->removeFromParentViewController();
    child->setParent(this);
    child->setParentViewController(this);
}

// Clears only the controller link; the QObject parent set by addChildViewController stays.
void ViewController::removeFromParentViewController() {
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(this);
    m_parent = nullptr;
}

// Keeps m_parent and the parents' m_children lists in step: leaves the old list, joins the new one
// at most once.
void ViewController::setParentViewController(ViewController *parent) {
    if (m_parent == parent)
        return;
    if (m_parent)
        m_parent->m_children.removeAll(this);
    m_parent = parent;
    if (parent && !parent->m_children.contains(this))
        parent->m_children.append(this);
}

// Nearest navigation controller among the parents; with none, the search goes on from the
// presenting screen, so a presented screen outside any container reports its presenter's.
NavigationController *ViewController::navigationController() const {
    for (auto *c = m_parent.data(); c; c = c->m_parent)
        if (auto *nav = qobject_cast<NavigationController *>(c))
            return nav;
    return m_presenting ? m_presenting->navigationController() : nullptr;
}

TabBarController *ViewController::tabBarController() const {
    for (auto *c = m_parent.data(); c; c = c->m_parent)
        if (auto *tabs = qobject_cast<TabBarController *>(c))
            return tabs;
    return m_presenting ? m_presenting->tabBarController() : nullptr;
}

void ViewController::setAssociatedBool(const char *key, bool value) {
    setProperty(key, value);
}

// A missing property gives nullopt; a property of any type other than bool reads as false rather
// than being converted.
std::optional<bool> ViewController::associatedValue(const char *key) const {
    const QVariant value = property(key);
    if (!value.isValid())
        return std::nullopt;
    return value.typeId() == QMetaType::Bool ? value.toBool() : false;
}

// Returns at once when isVisible already matches the direction, so a repeated begin repeats no
// callbacks; the will-callback runs before the children's.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing == isVisible())
        return;
    m_appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    m_appearanceAnimated = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (ViewController *child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

// The children are taken before the did-callback, so a callback that adds or removes children does
// not change which are ended. An end with no begin does nothing; each completed end emits
// frontChanged, so a tree of screens emits once per controller.
void ViewController::endAppearanceTransition() {
    const QList<ViewController *> children = appearanceChildren();
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    for (ViewController *child : children)
        child->endAppearanceTransition();
    Q_EMIT Application::shared()->frontChanged();
}

// Up from the screen through the containers that hold it and the screens that present them: whatever one of
// them presents, other than the way up came from, covers the screen.
bool ViewController::isFrontmost() const {
    if (m_appearance != Appearance::Appeared)
        return false;
    const ViewController *from = nullptr;
    // Example: a screen inside a tab bar controller that presents a sheet; climbing from the
    // screen to the tab bar controller, its m_presented is not where the climb came from, so the
    // screen is covered and the result is false.
    for (const ViewController *at = this; at;) {
        if (at->m_presented && at->m_presented != from)
            return false;
        from = at;
        // A controller with a parent climbs to it; only one with no parent climbs to its
        // presenter.
        at = at->m_parent ? at->m_parent.data() : at->m_presenting.data();
    }
    return true;
}

// The screen at the end of the presented chain, the one nothing else covers.
ViewController *ViewController::topPresented() {
    ViewController *top = this;
    while (top->m_presented)
        top = top->m_presented;
    return top;
}

// Default escape: an animated dismiss.
void ViewController::performEscape() {
    dismiss(true);
}

namespace {
// Escape reaches the controller wherever the focus is inside its view; one on its way out ignores it.
void listenForEscape(ViewController *controller, QWidget *view) {
    // One shortcut per view, found by object name, so presenting the same view again adds no
    // second one.
    if (view->findChild<QShortcut *>(QStringLiteral("escapeShortcut"), Qt::FindDirectChildrenOnly))
        return;
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), view);
    escape->setObjectName(QStringLiteral("escapeShortcut"));
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Checked at key time: dismiss clears the presenter's m_presented before the slide out, so
    // during it the presenter no longer points here and the key does nothing.
    QObject::connect(escape, &QShortcut::activated, controller, [controller] {
        if (controller->presentingViewController() &&
            controller->presentingViewController()->presentedViewController() == controller)
            controller->performEscape();
    });
}

// The window of a loaded view; an unloaded controller, or a view that is in no window, falls back
// to the key window, which may be null.
Window *windowFor(ViewController *controller) {
    Window *window = controller->isViewLoaded() ? Window::of(controller->view()) : nullptr;
    return window ? window : Application::shared()->keyWindow();
}

// What a full-screen presentation covers: the presenter when it is itself presented, else the root.
ViewController *coveredBy(ViewController *presenter, Window *window) {
    return presenter->presentingViewController() ? presenter : window->rootViewController();
}
} // namespace

void ViewController::present(ViewController *controller, bool animated, std::function<void()> completion) {
    if (!controller || controller == this)
        return;
    // Presenting from a screen that already presents something forwards to the top of the chain,
    // so presentations stack.
    if (ViewController *top = topPresented(); top != this) {
        top->present(controller, animated, std::move(completion));
        return;
    }
    Window *window = windowFor(this);
    // With no window the new controller is deleted later and completion never runs.
    if (!window) {
        qCWarning(lcKitController) << "present: no window to present on";
        controller->deleteLater();
        return;
    }
    // The links are set before view() loads the view, so viewDidLoad already sees its presenter.
    controller->setParent(this);
    controller->m_presenting = this;
    m_presented = controller;
    QWidget *view = controller->view();
    listenForEscape(controller, view);
    window->addPresentedView(view);
    // Only a full-screen presentation makes another screen disappear; other styles leave the
    // screen beneath appeared.
    const bool fullScreen = controller->modalPresentationStyle() == ModalPresentationStyle::FullScreen;
    QPointer<ViewController> covered = fullScreen ? coveredBy(this, window) : nullptr;

    // Both begin before the movement and both end in arrived, so will-callbacks come before it and
    // did-callbacks after it.
    controller->beginAppearanceTransition(true, animated);
    if (covered)
        covered->beginAppearanceTransition(false, animated);
    QPointer<ViewController> presented = controller;
    auto arrived = [covered, presented, window = QPointer<Window>(window),
                    completion = std::move(completion)] {
        // The covered view is hidden only once its disappearance has ended; each QPointer makes a
        // step skip a controller or window deleted during the animation.
        if (covered) {
            covered->endAppearanceTransition();
            if (covered->isViewLoaded())
                covered->view()->hide();
        }
        if (presented)
            presented->endAppearanceTransition();
        if (presented && window)
            window->focusPresentedView(presented->view());
        if (completion)
            completion();
    };
    if (TransitioningDelegate *delegate = controller->m_transitioningDelegate)
        delegate->animatePresentation(view, animated, std::move(arrived));
    else
        Transition::slide(view, QPoint(0, window->height()), QPoint(0, 0), animated, std::move(arrived));
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
    // Called on the presented screen itself, it forwards to its presenter, so either side can
    // dismiss.
    if (!m_presented) {
        if (m_presenting)
            m_presenting->dismiss(animated, std::move(completion));
        return;
    }
    ViewController *presented = m_presented;
    // Whatever the presented controller presents goes first, without a transition of its own.
    if (presented->m_presented)
        presented->dismiss(false);
    // The covered screen is found as in present, so the one that was hidden comes back, and it is
    // shown before the transition so it is already visible under the leaving view.
    Window *window = Window::of(presented->view());
    const bool fullScreen = presented->modalPresentationStyle() == ModalPresentationStyle::FullScreen;
    QPointer<ViewController> covered = fullScreen && window ? coveredBy(this, window) : nullptr;
    if (covered && covered->isViewLoaded())
        covered->view()->show();

    if (covered)
        covered->beginAppearanceTransition(true, animated);
    presented->beginAppearanceTransition(false, animated);
    QWidget *view = presented->view();
    // Cleared before the animation, so isFrontmost and escape treat the screen as gone at once,
    // and a new present from here does not forward to it.
    m_presented = nullptr;
    QPointer<ViewController> gone = presented;
    auto left = [gone, covered, window = QPointer<Window>(window), completion = std::move(completion)] {
        // Cleanup order: the window drops the view, the did-disappear callbacks run, the view
        // hides, and the controller is deleted later, its destructor deleting the view.
        if (gone) {
            if (window)
                window->presentedViewLeft(gone->view());
            gone->endAppearanceTransition();
            gone->view()->hide();
            gone->m_presenting = nullptr;
            gone->deleteLater();
        }
        if (covered)
            covered->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (TransitioningDelegate *delegate = presented->m_transitioningDelegate)
        delegate->animateDismissal(view, animated, std::move(left));
    else
        Transition::slide(view, view->pos(), QPoint(0, view->height()), animated, std::move(left));
}

} // namespace kit
