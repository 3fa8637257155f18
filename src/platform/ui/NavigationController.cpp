/*
 * Keeps a stack of screens under one navigation bar and animates each change between the old top
 * screen and the new one. Push, pop, pop-to-root and replace all edit m_stack first, dismiss what
 * the leaving screens present and emit viewControllersChanged. While the container view isn't
 * loaded, they leave the showing to loadView; otherwise they call transition. transition moves the
 * views, swaps the bar's item, forwards appearance calls and returns or rescues the keyboard
 * focus. Leaving screens are discarded only from its completion, so their views stay on screen
 * while they slide.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/FocusOrder.h"
#include "platform/ui/LiveObjects.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QEvent>

namespace kit {

namespace {
// A screen that leaves the stack takes what it (or a screen inside it) presents with it: a full-screen sheet
// left behind would keep the screens under it hidden, and the keys on nothing.
void dismissPresented(const QList<ViewController *> &leaving) {
    for (ViewController *controller : leaving) {
        if (!controller)
            continue;
        // Children are handled before their parent, so a sheet presented from inside a contained
        // screen goes too.
        dismissPresented(controller->childViewControllers());
        if (controller->presentedViewController())
            controller->dismiss(false);
    }
}

// The focus left on nothing, or on what the screens' change hid, goes to the first stop of the scope in
// front.
void focusFirstStopIfLost(const QWidget *container) {
    Window *window = Window::of(container);
    const QWidget *focused = QApplication::focusWidget();
    // Only the active window is touched, and only when no widget has the focus or the focused one
    // is hidden.
    if (window && window->isActiveWindow() && !(focused && focused->isVisible()))
        focusorder::focusFirstStop(window->focusScope());
}
} // namespace

NavigationController::NavigationController(ViewController *root, QObject *parent) : ViewController(parent) {
    // A null root leaves the stack empty, and the first push then becomes the root.
    if (root) {
        addChildViewController(root);
        m_stack.append(root);
    }
}

NavigationController::~NavigationController() = default;

void NavigationController::loadView() {
    auto *container = new QWidget;
    // m_bar is created only here, so layoutContent does nothing until the view is loaded.
    m_bar = new NavigationBar(container);
    connect(m_bar, &NavigationBar::appearanceChanged, this, &NavigationController::layoutContent);
    setView(container);
    // Screens pushed before the view existed were only added to the stack; showTop puts the top
    // one in place now.
    showTop();
}

NavigationBar *NavigationController::navigationBar() {
    // Called for its effect only: loading the view is what creates the bar.
    view();
    return m_bar;
}

QList<ViewController *> NavigationController::viewControllers() const {
    // m_stack holds guarded pointers; the stack queries below read it through liveObjects rather
    // than the raw list.
    return liveObjects(m_stack);
}

ViewController *NavigationController::topViewController() const {
    const auto stack = viewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

ViewController *NavigationController::visibleViewController() const {
    ViewController *top = topViewController();
    // A screen that the top one presents counts as visible in its place; only one level is looked
    // at.
    return top && top->presentedViewController() ? top->presentedViewController() : top;
}

void NavigationController::pushViewController(ViewController *controller, bool animated) {
    // A null screen, or one already on the stack, is ignored rather than added twice.
    if (!controller || viewControllers().contains(controller))
        return;
    // Read before the append, so it is the screen being covered.
    ViewController *from = topViewController();
    addChildViewController(controller);
    m_stack.append(controller);
    Q_EMIT viewControllersChanged();
    // Without a loaded view nothing is shown yet; showTop in loadView will show the new top.
    if (isViewLoaded())
        transition(from, controller, true, animated, {});
}

ViewController *NavigationController::popViewControllerAnimated(bool animated) {
    const auto stack = viewControllers();
    // The root is never popped: with one screen or none, nothing happens and nullptr is returned.
    if (stack.size() < 2)
        return nullptr;
    ViewController *top = stack.last();
    // Removed before the transition, so topViewController already answers the screen beneath while
    // the old one slides out.
    m_stack.removeAll(top);
    dismissPresented({top});
    Q_EMIT viewControllersChanged();
    // Deletion waits for the slide's end: with stack [A, B, C], C slides out over B and only then
    // is discarded.
    if (isViewLoaded())
        transition(top, stack.at(stack.size() - 2), false, animated, [this, top] { discard({top}); });
    else
        discard({top});
    return top;
}

QList<ViewController *> NavigationController::popToRootViewControllerAnimated(bool animated) {
    const auto stack = viewControllers();
    if (stack.size() < 2)
        return {};
    // Everything above the root, in stack order; this is also what the caller gets back.
    const QList<ViewController *> popped = stack.mid(1);
    m_stack = {stack.first()};
    dismissPresented(popped);
    Q_EMIT viewControllersChanged();
    // Only the old top slides; the screens between it and the root are discarded together with it
    // once the slide ends.
    if (isViewLoaded())
        transition(stack.last(), stack.first(), false, animated, [this, popped] { discard(popped); });
    else
        discard(popped);
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated) {
    ViewController *from = topViewController();
    QList<ViewController *> dropped;
    for (ViewController *old : viewControllers())
        if (!controllers.contains(old))
            dropped.append(old);
    m_stack.clear();
    for (ViewController *controller : controllers) {
        addChildViewController(controller);
        m_stack.append(controller);
    }
    dismissPresented(dropped);
    Q_EMIT viewControllersChanged();
    ViewController *to = topViewController();
    // forward is true when the old top stays on the new stack or there was none. Replacing [A, B]
    // with [A, B, C] slides C in as a push; replacing [A, B] with [A] slides B out as a pop. When
    // the top is unchanged or the view isn't loaded, the dropped screens are discarded at once.
    if (isViewLoaded() && from != to)
        transition(from, to, !dropped.contains(from) || !from, animated,
                   [this, dropped] { discard(dropped); });
    else
        discard(dropped);
}

void NavigationController::discard(const QList<ViewController *> &controllers) {
    for (ViewController *controller : controllers) {
        // A screen put back on the stack before its slide ended, pushed again for example, is
        // kept.
        if (!controller || m_stack.contains(controller))
            continue;
        m_focusBack.remove(controller);
        // The view is hidden before the deferred delete, so it stops showing at once.
        controller->removeFromParentViewController();
        if (controller->isViewLoaded())
            controller->view()->hide();
        controller->deleteLater();
    }
}

void NavigationController::transition(ViewController *from, ViewController *to, bool forward, bool animated,
                                      std::function<void()> done) {
    QWidget *container = view();
    QWidget *fromView = from && from->isViewLoaded() ? from->view() : nullptr;
    // Guarded, because the focused widget may be deleted while the transition runs.
    QPointer<QWidget> focus = QApplication::focusWidget();
    const bool onBar = focus && m_bar->isAncestorOf(focus);
    const bool onFrom = focus && fromView && fromView->isAncestorOf(focus);
    // The bar shows the screen's own items: a bar button that opens a screen is the screen's control.
    if (forward && from && (onFrom || onBar))
        m_focusBack.insert(from, FocusReturn::ofFocus());
    QWidget *toView = to ? to->view() : nullptr;
    if (toView) {
        // The incoming view is reparented into the container and shown; layoutContent then sets
        // its geometry.
        toView->setParent(container);
        toView->show();
    }
    // The bar's buttons go with the screen whose items they are: one hidden with the focus would hand it to
    // whatever stands next, one deleted to nothing. The focus lands as it would from the screen itself.
    if (onBar)
        focus->clearFocus();
    m_bar->setItem(to ? to->navigationItem() : nullptr);
    layoutContent();
    // Back on a screen, the focus goes where it was before the screen gone hides, a bar button found by its
    // item on the bar that shows this screen's items again.
    const FocusReturn back = forward ? FocusReturn() : m_focusBack.take(to);
    // The saved place is used only if the focus is gone or hidden, or was on what leaves; focus
    // put elsewhere in the meantime stays. With no saved entry, take yields a default FocusReturn.
    if (!forward && (!focus || onFrom || onBar || !focus->isVisible()))
        back.giveBack(fromView);
    // Appearance calls begin only while the container is visible; a change in a hidden stack
    // starts none.
    const bool appearing = isVisible();
    if (appearing && to)
        to->beginAppearanceTransition(true, animated);
    if (appearing && from)
        from->beginAppearanceTransition(false, animated);

    // A push slides the new screen in over the old one; a pop slides the old one off and uncovers
    // the screen below.
    QWidget *moving = forward ? toView : fromView;
    if (moving)
        moving->raise();
    m_bar->raise();
    const int width = container->width();
    const QPoint rest = moving ? moving->pos() : QPoint();
    // With a 400-wide container and rest at (0, 0), a push runs from (400, 0) to (0, 0), and a pop
    // from (0, 0) to (400, 0).
    const QPoint start = forward ? rest + QPoint(width, 0) : rest;
    const QPoint end = forward ? rest : rest + QPoint(width, 0);
    QPointer<ViewController> fromGuard = from;
    QPointer<ViewController> toGuard = to;
    const bool focusLeaves = onBar || onFrom;
    Transition::slide(moving, start, end, animated,
                      [this, fromGuard, toGuard, focusLeaves, done = std::move(done)] {
                          // Hides the screen that went under or out, unless a later change has
                          // made it the top again.
                          if (fromGuard && fromGuard->isViewLoaded() && fromGuard != topViewController())
                              fromGuard->view()->hide();
                          if (fromGuard)
                              fromGuard->endAppearanceTransition();
                          if (toGuard)
                              toGuard->endAppearanceTransition();
                          layoutContent();
                          if (done)
                              done();
                          // Only a transition that took the focus off the bar or the outgoing
                          // screen looks for a new focus.
                          if (focusLeaves)
                              focusFirstStopIfLost(m_view);
                      });
}

void NavigationController::showTop() {
    ViewController *top = topViewController();
    // Only views already loaded are touched, so a covered screen isn't loaded just to be hidden.
    for (ViewController *controller : viewControllers())
        if (controller != top && controller->isViewLoaded())
            controller->view()->hide();
    if (top) {
        top->view()->setParent(view());
        top->view()->show();
    }
    m_bar->setItem(top ? top->navigationItem() : nullptr);
    layoutContent();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    // The animated flag is unused; the change applies at the next layout, which runs at once when
    // the view is loaded.
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    if (isViewLoaded())
        layoutContent();
}

bool NavigationController::wantsBottomBarHidden() const {
    const auto stack = viewControllers();
    // Starts at 1, so the root screen's wish doesn't count.
    for (int i = 1; i < stack.size(); ++i)
        if (stack.at(i)->hidesBottomBarWhenPushed())
            return true;
    return false;
}

void NavigationController::layoutContent() {
    if (!m_bar)
        return;
    QWidget *container = view();
    const int barHeight = int(NavigationBar::preferredHeight());
    m_bar->setGeometry(0, 0, container->width(), barHeight);
    m_bar->setVisible(!m_barHidden);
    m_bar->raise();
    // A visible opaque bar pushes the screen down; a hidden or transparent one lets it start at the top.
    const int top = (!m_barHidden && !m_bar->isBackgroundImageEmpty()) ? barHeight : 0;
    // Only the top screen is laid out. In a container 600 high with a shown opaque bar of height
    // h, it sits at y = h and is 600 − h tall; qMax keeps the height at 0 when the container is
    // shorter than the bar.
    if (ViewController *controller = topViewController(); controller && controller->isViewLoaded())
        controller->view()->setGeometry(0, top, container->width(), qMax(0, container->height() - top));
}

QList<ViewController *> NavigationController::appearanceChildren() const {
    ViewController *top = topViewController();
    // Only the top screen is named as a child for appearance.
    return top ? QList<ViewController *>{top} : QList<ViewController *>{};
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event) {
    // Each resize of the container lays out the bar and the top screen again.
    if (watched == m_view && event->type() == QEvent::Resize)
        layoutContent();
    return ViewController::eventFilter(watched, event);
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    ViewController *top = topViewController();
    // The status bar follows the top screen; the base defaults apply to an empty stack.
    return top ? top->preferredStatusBarStyle() : ViewController::preferredStatusBarStyle();
}

bool NavigationController::prefersStatusBarHidden() const {
    ViewController *top = topViewController();
    return top ? top->prefersStatusBarHidden() : ViewController::prefersStatusBarHidden();
}

} // namespace kit
