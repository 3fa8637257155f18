#pragma once

#include "platform/ui/TableViewController.h"

// The table screen: exact row heights from the delegate, no scroll indicator, no separator lines below the
// last row, app background, light status bar and the per-screen bar flags on appearing.
class BaseTableController : public kit::TableViewController {
    Q_OBJECT
public:
    explicit BaseTableController(kit::TableView::Style style = kit::TableView::Style::Plain,
                                 QObject *parent = nullptr);

    kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::LightContent; }
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;
};
