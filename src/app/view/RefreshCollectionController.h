#pragma once

#include "app/view/BaseCollectionController.h"
#include "app/view/RefreshDataable.h"

// A collection screen with pull-to-refresh; subclasses override loadData() with their request, sent through
// loadRequest() so that every outcome ends the refresh.
class RefreshCollectionController : public BaseCollectionController, public RefreshDataable {
    Q_OBJECT
public:
    explicit RefreshCollectionController(QObject *parent = nullptr);

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;
    kit::ViewController *refreshingScreen() override { return this; }
};
