/*
 * Builds the collection view in loadView around the layout created at construction, with the
 * controller as its data source and delegate; by default it shows no items and hands out plain
 * cells.
 */
#include "platform/ui/CollectionViewController.h"

#include "platform/ui/CollectionViewCell.h"

namespace kit {

CollectionViewController::CollectionViewController(CollectionViewFlowLayout *layout, QObject *parent)
    : ViewController(parent), m_layout(layout ? layout : new CollectionViewFlowLayout) {
    // Owned by the controller until the view takes it over.
    m_layout->setParent(this);
}

void CollectionViewController::loadView() {
    auto *collection = new CollectionView(m_layout);
    collection->setDataSource(this);
    collection->setDelegate(this);
    setView(collection);
}

CollectionView *CollectionViewController::collectionView() {
    // Valid only while the view is the one loadView set.
    return static_cast<CollectionView *>(view());
}

CollectionViewCell *CollectionViewController::cellForItem(CollectionView *, const IndexPath &) {
    return new CollectionViewCell;
}

} // namespace kit
