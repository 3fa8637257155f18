/*
 * Keeps a list of child screens as tabs and shows the selected one's view above a TabBar inside
 * one container widget. It also drives appearance transitions whenever the selection or the tab
 * list changes. Taps from the bar arrive in onTabTapped, which asks shouldSelectViewController and
 * then either switches through setSelectedIndex or pops a navigation stack back to its root.
 * layoutContent is the one place that positions the bar and the content. It runs after loading, on
 * selection changes, on container resizes caught by eventFilter and when a watched navigation
 * stack changes. setViewControllers clamps m_selected into the new list, or sets it to -1 when the
 * list is empty.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/LiveObjects.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

#include <QEvent>

namespace kit {

namespace {
// A navigation stack shows its root screen's item unless the stack was given one of its own.
QList<TabBarItem *> tabItems(const QList<ViewController *> &tabs) {
    QList<TabBarItem *> items;
    for (ViewController *tab : tabs) {
        auto *nav = qobject_cast<NavigationController *>(tab);
        // Only a navigation stack that has a root and no item of its own borrows its root's item.
        // Every other tab, including an empty stack, uses its own item, so first() is never called
        // on an empty list.
        const bool ownItem = !nav || nav->hasOwnTabBarItem() || nav->viewControllers().isEmpty();
        items.append(ownItem ? tab->tabBarItem() : nav->viewControllers().first()->tabBarItem());
    }
    return items;
}
} // namespace

TabBarController::TabBarController(QObject *parent) : ViewController(parent) {}

TabBarController::~TabBarController() = default;

void TabBarController::loadView() {
    // The bar is created and connected before the container becomes the view. Items and the
    // selection are pushed to it only after that. Only the selected child's view is reparented
    // here; other tabs' views stay unloaded until they are selected.
    auto *container = new QWidget;
    m_tabBar = new TabBar(container);
    connect(m_tabBar, &TabBar::tabTapped, this, &TabBarController::onTabTapped);
    setView(container);
    m_tabBar->setItems(tabItems(viewControllers()));
    m_tabBar->setSelectedIndex(m_selected);
    if (ViewController *selected = selectedViewController()) {
        selected->view()->setParent(container);
        selected->view()->show();
    }
    layoutContent();
}

TabBar *TabBarController::tabBar() {
    // The result is discarded. m_tabBar is created only in loadView, so it stays nullptr until the
    // view has been loaded.
    view();
    return m_tabBar;
}

QList<ViewController *> TabBarController::viewControllers() const {
    return liveObjects(m_tabs);
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers) {
    ViewController *old = selectedViewController();
    const bool shown = isVisible();
    // Disappearance begins only if this controller is on screen. A replacement made while hidden
    // sends no begin calls.
    if (old && shown)
        old->beginAppearanceTransition(false, false);
    // Tabs that reappear in the new list keep their parent link. Only dropped ones are detached
    // and deleted later, so they stay valid until control returns to the event loop.
    for (ViewController *tab : viewControllers()) {
        if (controllers.contains(tab))
            continue;
        tab->removeFromParentViewController();
        tab->deleteLater();
    }
    m_tabs.clear();
    for (ViewController *controller : controllers)
        watch(controller);
    // Example: with m_selected 4 and three new controllers, the index becomes 2. With -1 and a
    // non-empty list, it becomes 0.
    m_selected = controllers.isEmpty() ? -1 : qBound(0, m_selected, int(controllers.size()) - 1);
    if (old)
        old->endAppearanceTransition();
    // The old view stays visible when the same controller is still selected after the replacement,
    // for example at the same index.
    if (old && old->isViewLoaded() && old != selectedViewController())
        old->view()->hide();
    if (isViewLoaded()) {
        m_tabBar->setItems(tabItems(controllers));
        m_tabBar->setSelectedIndex(m_selected);
        if (ViewController *selected = selectedViewController()) {
            selected->view()->setParent(view());
            selected->view()->show();
        }
        layoutContent();
    }
    if (ViewController *selected = selectedViewController(); selected && shown) {
        selected->beginAppearanceTransition(true, false);
        selected->endAppearanceTransition();
    }
}

void TabBarController::watch(ViewController *controller) {
    // The UniqueConnection matters because tabs kept across setViewControllers calls pass through
    // here again without being disconnected.
    addChildViewController(controller);
    m_tabs.append(controller);
    if (auto *nav = qobject_cast<NavigationController *>(controller))
        connect(nav, &NavigationController::viewControllersChanged, this,
                &TabBarController::updateTabBarVisibility, Qt::UniqueConnection);
}

ViewController *TabBarController::selectedViewController() const {
    // m_tabs holds QPointers, so this can be nullptr even for an in-range index if that child was
    // destroyed.
    return m_selected >= 0 && m_selected < m_tabs.size() ? m_tabs.at(m_selected).data() : nullptr;
}

void TabBarController::setSelectedIndex(int index) {
    // Reselecting the current index or passing an out-of-range one changes nothing and emits
    // nothing.
    if (index == m_selected || index < 0 || index >= m_tabs.size())
        return;
    ViewController *from = selectedViewController();
    ViewController *to = m_tabs.at(index);
    m_selected = index;
    const bool shown = isVisible();
    // The new view is parented, laid out and shown before the old one is hidden, so the container
    // never shows an empty content area.
    if (isViewLoaded()) {
        to->view()->setParent(view());
        m_tabBar->setSelectedIndex(index);
        layoutContent();
        to->view()->show();
    }
    // Appearance calls are bracketed: both begin before the old view hides, and the old one ends
    // before the new one.
    if (shown) {
        to->beginAppearanceTransition(true, false);
        if (from)
            from->beginAppearanceTransition(false, false);
    }
    if (from && from->isViewLoaded())
        from->view()->hide();
    if (shown) {
        if (from)
            from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
    Q_EMIT selectedIndexChanged(index);
}

bool TabBarController::shouldSelectViewController(ViewController *) {
    return true;
}

void TabBarController::onTabTapped(int index) {
    // value() returns nullptr for an out-of-range index, so bad indices and vetoed taps are both
    // ignored.
    ViewController *tapped = m_tabs.value(index);
    if (!tapped || !shouldSelectViewController(tapped))
        return;
    // Tapping the selected tab again takes its stack back to the root, as on the phone.
    if (index == m_selected) {
        if (auto *nav = qobject_cast<NavigationController *>(tapped))
            nav->popToRootViewControllerAnimated(true);
    } else {
        setSelectedIndex(index);
    }
    Q_EMIT didSelectViewController(tapped);
}

bool TabBarController::isTabBarHidden() const {
    auto *nav = qobject_cast<NavigationController *>(selectedViewController());
    // The bar hides only when the selected tab is a navigation stack that reports
    // wantsBottomBarHidden.
    return nav && nav->wantsBottomBarHidden();
}

void TabBarController::updateTabBarVisibility() {
    if (isViewLoaded())
        layoutContent();
}

void TabBarController::layoutContent() {
    // Returns early before loadView, when there is no bar to place.
    if (!m_tabBar)
        return;
    QWidget *container = m_view;
    const bool hidden = isTabBarHidden();
    const int barHeight = int(TabBar::preferredHeight());
    // Example: in an 800-high container with a 49-high bar, the bar sits at y 751 and the content
    // gets 751. With the bar hidden, the content gets 800. qMax keeps the height at 0 or more when
    // the container is shorter than the bar.
    m_tabBar->setGeometry(0, container->height() - barHeight, container->width(), barHeight);
    m_tabBar->setVisible(!hidden && !m_tabs.isEmpty());
    // The selected view is reparented after the bar is created, so raise() keeps the bar above it.
    m_tabBar->raise();
    const int contentHeight = container->height() - (m_tabBar->isVisible() ? barHeight : 0);
    if (ViewController *selected = selectedViewController(); selected && selected->isViewLoaded())
        selected->view()->setGeometry(0, 0, container->width(), qMax(0, contentHeight));
}

QList<ViewController *> TabBarController::appearanceChildren() const {
    // Only the selected tab receives forwarded appearance events.
    ViewController *selected = selectedViewController();
    return selected ? QList<ViewController *>{selected} : QList<ViewController *>{};
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event) {
    // Any resize of the container relays out the bar and content. The event is still passed on to
    // the base class.
    if (watched == m_view && event->type() == QEvent::Resize)
        layoutContent();
    return ViewController::eventFilter(watched, event);
}

StatusBarStyle TabBarController::preferredStatusBarStyle() const {
    ViewController *selected = selectedViewController();
    // Status-bar preferences follow the selected tab, and fall back to the base defaults when
    // there are no tabs.
    return selected ? selected->preferredStatusBarStyle() : ViewController::preferredStatusBarStyle();
}

bool TabBarController::prefersStatusBarHidden() const {
    ViewController *selected = selectedViewController();
    return selected ? selected->prefersStatusBarHidden() : ViewController::prefersStatusBarHidden();
}

} // namespace kit
