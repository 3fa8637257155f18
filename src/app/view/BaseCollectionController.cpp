/*
 * Sets up collection screens: each gets a new flow layout when it is constructed, and once its
 * view loads, a hidden vertical scroll indicator and the app background behind the scrolling area.
 */
#include "BaseCollectionController.h"

#include "app/view/AppColors.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/ScreenExtension.h"
#include "platform/ui/CollectionViewFlowLayout.h"

BaseCollectionController::BaseCollectionController(QObject *parent)
    : kit::CollectionViewController(new kit::CollectionViewFlowLayout, parent) {
    ChoiceNotice::tellForLists();
}

void BaseCollectionController::viewDidLoad() {
    kit::CollectionViewController::viewDidLoad();
    collectionView()->setShowsVerticalScrollIndicator(false);
    setScrollBackgroundColor(collectionView(), appBackgroundColor());
}
