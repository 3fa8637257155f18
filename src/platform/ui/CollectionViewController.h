#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace kit {

// A screen whose view is a collection that it feeds itself; its layout exists from construction so that
// subclasses can configure it before the view loads.
class CollectionViewController : public ViewController,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegate {
    Q_OBJECT
public:
    // Takes ownership of the layout (a new flow layout when null).
    explicit CollectionViewController(CollectionViewFlowLayout *layout = nullptr, QObject *parent = nullptr);

    CollectionView *collectionView();
    CollectionViewFlowLayout *collectionViewLayout() const { return m_layout; }

    int numberOfItems(CollectionView *, int) override { return 0; }
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void loadView() override;

private:
    CollectionViewFlowLayout *m_layout;
};

} // namespace kit
