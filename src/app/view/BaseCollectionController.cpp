#include "BaseCollectionController.h"

#include "app/AppConstants.h"
#include "platform/ui/CollectionViewFlowLayout.h"

BaseCollectionController::BaseCollectionController(QObject *parent)
    : kit::CollectionViewController(new kit::CollectionViewFlowLayout, parent) {}

void BaseCollectionController::viewDidLoad() {
    kit::CollectionViewController::viewDidLoad();
    collectionView()->setShowsVerticalScrollIndicator(false);
    collectionView()->setBackgroundColor(appBackgroundColor());
}
