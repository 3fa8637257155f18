/*
 * Hooks the refresh mixin into the collection screen's lifecycle: the header is installed once the
 * view has loaded, and the first load starts when the screen appears.
 */
#include "RefreshCollectionController.h"

RefreshCollectionController::RefreshCollectionController(QObject *parent)
    : BaseCollectionController(parent) {}

void RefreshCollectionController::viewDidLoad() {
    BaseCollectionController::viewDidLoad();
    installRefreshHeader();
}

void RefreshCollectionController::viewWillAppear(bool animated) {
    BaseCollectionController::viewWillAppear(animated);
    startFirstLoadIfNeeded();
}
