/*
 * Drives pull-to-refresh for the screen returned by refreshingScreen(). installRefreshHeader
 * attaches a header whose action calls refresh, which sets the screen's isDropDown flag and calls
 * loadData. Screens send their request through loadRequest, whose completion ends the refresh.
 * m_firstLoadPending defers the first load until the screen is visible, or until
 * startFirstLoadIfNeeded runs from viewWillAppear. The scroll view is looked up afresh on each
 * call rather than stored.
 */
#include "RefreshDataable.h"

#include "app/network/NetworkRequestable.h"
#include "app/view/ScreenActions.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace {
const char *const isDropDownKey = "isDropDown";
} // namespace

void RefreshDataable::installRefreshHeader() {
    kit::ScrollView *scrollView = findScrollView(refreshingScreen()->view());
    if (!scrollView)
        return;
    auto *header = new kit::RefreshHeader(scrollView);
    header->setRefreshingAction([this] { refresh(); });
    // The flag is set only after a header exists, so a screen without a scroll view never starts a
    // first load.
    m_firstLoadPending = true;
    if (refreshingScreen()->isVisible())
        startFirstLoadIfNeeded();
}

void RefreshDataable::startFirstLoadIfNeeded() {
    if (!m_firstLoadPending)
        return;
    // The flag is cleared before beginning, so later appearances do not refresh again.
    m_firstLoadPending = false;
    if (kit::ScrollView *scrollView = findScrollView(refreshingScreen()->view()))
        if (kit::RefreshHeader *header = scrollView->refreshHeader())
            header->beginRefreshing();
}

kit::RefreshHeader *RefreshDataable::refreshHeader() {
    kit::ScrollView *scrollView = findScrollView(refreshingScreen()->view());
    return scrollView ? scrollView->refreshHeader() : nullptr;
}

void RefreshDataable::beginHeaderRefreshIfIdle() {
    kit::RefreshHeader *header = refreshHeader();
    if (header && !header->isRefreshing())
        header->beginRefreshing();
}

void RefreshDataable::refreshNow() {
    if (kit::RefreshHeader *header = refreshHeader())
        header->showRefreshing();
    refresh();
}

bool RefreshDataable::isRefreshing() {
    kit::RefreshHeader *header = refreshHeader();
    return header && header->isRefreshing();
}

void RefreshDataable::refresh() {
    // Marks this load as a pull-down, so endHeaderRefreshing acts on it and the load is sent with
    // isDropDown true.
    refreshingScreen()->setAssociatedBool(isDropDownKey, true);
    loadData();
}

void RefreshDataable::endRefresh(const std::optional<QString> &message, bool hasMore) {
    Q_UNUSED(message) // only a load-more footer would use them, and no screen has one
    Q_UNUSED(hasMore)
    reloadScrollView();
    endHeaderRefreshing();
}

void RefreshDataable::endRefresh(const RequestOutcome &outcome) {
    if (outcome.isSuccess())
        return endRefresh(std::nullopt, outcome.flag());
    // Nothing new arrived: what is shown stays as it was, only the refresh ends.
    endHeaderRefreshing();
}

void RefreshDataable::endHeaderRefreshing() {
    kit::ScrollView *scrollView = findScrollView(refreshingScreen()->view());
    // When the flag is false nothing ends; isDropDown counts a flag that was never set as true.
    if (!scrollView || !isDropDown())
        return;
    if (kit::RefreshHeader *header = scrollView->refreshHeader())
        header->endRefreshing();
}

void RefreshDataable::loadRequest(NetworkRequestable &viewModel, RequestCompletion then) {
    ScreenActions::runListLoad(refreshingScreen(), viewModel, isDropDown(),
                               [this, then](const RequestOutcome &outcome) {
                                   // The screen's callback runs before the refresh ends, so its
                                   // data is already in place for the reload in endRefresh.
                                   if (then)
                                       then(outcome);
                                   endRefresh(outcome);
                               });
}

bool RefreshDataable::isDropDown() {
    return refreshingScreen()->associatedValue(isDropDownKey).value_or(true);
}

kit::ScrollView *RefreshDataable::findScrollView(QWidget *view) {
    while (view) {
        if (auto *scrollView = qobject_cast<kit::ScrollView *>(view))
            return scrollView;
        // The search descends through first direct children only; siblings are never examined.
        view = view->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

void RefreshDataable::reloadScrollView() {
    kit::ScrollView *scrollView = findScrollView(refreshingScreen()->view());
    if (auto *table = qobject_cast<kit::TableView *>(scrollView))
        table->reloadData();
    else if (auto *collection = qobject_cast<kit::CollectionView *>(scrollView))
        collection->reloadData();
}
