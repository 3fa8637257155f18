#pragma once

#include "app/network/RequestRun.h"

#include <QString>
#include <optional>

class NetworkRequestable;
class QWidget;

namespace kit {
class RefreshHeader;
class ScrollView;
class ViewController;
} // namespace kit

// Pull-to-refresh of the refreshing table and collection screens. The first load starts without a pull,
// but only once the screen is first shown: a tab's root screen loaded at start-up asks nothing of the
// server until the member opens that tab.
class RefreshDataable {
public:
    virtual ~RefreshDataable() = default;

    // Puts the header on the screen's scroll view; the first load follows when the screen appears.
    void installRefreshHeader();
    // Called from the screen's request completion with its message (none on success) and flag.
    void endRefresh(const std::optional<QString> &message, bool hasMore);
    // The same for any outcome: a success reloads the list; a failure, a silent end or an unusable reply
    // leave what is shown as it was and only end the refresh.
    void endRefresh(const RequestOutcome &outcome);
    // The screen's load request: sends it with the screen's pull-down flag, runs `then` with the outcome
    // (skipped, like the rest, when the screen is gone) and ends the refresh whatever the outcome. Screens
    // draw from a success only (drawingOnSuccess).
    void loadRequest(NetworkRequestable &viewModel, RequestCompletion then = {});
    // Starts the pull-down refresh, and so the load step, unless one is under way; nothing without a header.
    void beginHeaderRefreshIfIdle();
    // Sends the load step now, the header showing the refresh; a pull's load that has not left yet is
    // dropped.
    void refreshNow();
    // True while the header's refresh is under way.
    bool isRefreshing();
    // The screen's own flag under "isDropDown"; absent counts as true.
    bool isDropDown();
    // The view itself when it is a scroll view, else the same search on its first child widget.
    static kit::ScrollView *findScrollView(QWidget *view);
    void reloadScrollView();

    // The screen's load step; the refreshing screens override it with their request.
    virtual void loadData() {}

protected:
    virtual kit::ViewController *refreshingScreen() = 0;
    // From the screen's viewWillAppear: begins the first refresh once.
    void startFirstLoadIfNeeded();

private:
    kit::RefreshHeader *refreshHeader();
    void refresh();
    void endHeaderRefreshing();
    bool m_firstLoadPending = false;
};
