/*
 * Hooks the refresh mixin into the table screen's lifecycle: the header is installed once the view
 * has loaded, and the first load starts when the screen appears.
 */
#include "RefreshTableController.h"

RefreshTableController::RefreshTableController(kit::TableView::Style style, QObject *parent)
    : BaseTableController(style, parent) {}

void RefreshTableController::viewDidLoad() {
    BaseTableController::viewDidLoad();
    installRefreshHeader();
}

void RefreshTableController::viewWillAppear(bool animated) {
    BaseTableController::viewWillAppear(animated);
    startFirstLoadIfNeeded();
}
