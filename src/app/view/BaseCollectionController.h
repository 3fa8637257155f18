#pragma once

#include "platform/ui/CollectionViewController.h"

namespace kit {
class CollectionViewFlowLayout;
}

// The collection screen with a flow layout of its own that subclasses configure. It leaves the navigation
// bar as it is when it appears.
class BaseCollectionController : public kit::CollectionViewController {
    Q_OBJECT
public:
    explicit BaseCollectionController(QObject *parent = nullptr);

    kit::CollectionViewFlowLayout *layout() const { return collectionViewLayout(); }

    kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::LightContent; }

protected:
    void viewDidLoad() override;
};
