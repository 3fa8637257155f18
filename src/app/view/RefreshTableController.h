#pragma once

#include "app/view/BaseTableController.h"
#include "app/view/RefreshDataable.h"

// A table screen with pull-to-refresh; subclasses override loadData() with their request, sent through
// loadRequest() so that every outcome ends the refresh.
class RefreshTableController : public BaseTableController, public RefreshDataable {
    Q_OBJECT
public:
    explicit RefreshTableController(kit::TableView::Style style = kit::TableView::Style::Plain,
                                    QObject *parent = nullptr);

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;
    kit::ViewController *refreshingScreen() override { return this; }
};
