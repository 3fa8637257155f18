#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

class QWidget;

namespace kit {

class CollectionView;
class CollectionViewCell;

// What a collection shows. Section views are asked for by kind (CollectionView::headerKind()/footerKind()).
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView *) { return 1; }
    virtual int numberOfItems(CollectionView *collectionView, int section) = 0;
    virtual CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) = 0;
    // The item's own key (the platform's id of what it shows). A reload keeps an item's widget with its item,
    // wherever the item now stands; an empty key keeps it by position.
    virtual QString keyForItem(CollectionView *, const IndexPath & /*indexPath*/) { return {}; }
    // The section's own key, as TableViewDataSource::keyForSection: its section views follow it.
    virtual QString keyForSection(CollectionView *, int /*section*/) { return {}; }
    virtual QWidget *viewForSupplementaryElement(CollectionView *, const QString & /*kind*/,
                                                 const IndexPath & /*indexPath*/) {
        return nullptr;
    }
};

} // namespace kit
