/*
 * Sets up table screens when their view loads: no vertical scroll indicator, a zero-height footer
 * and the app background; the navigation bar flags are applied whenever the screen is about to
 * appear.
 */
#include "BaseTableController.h"

#include "app/view/AppColors.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/ScreenExtension.h"

#include <QWidget>

BaseTableController::BaseTableController(kit::TableView::Style style, QObject *parent)
    : kit::TableViewController(style, parent) {
    ChoiceNotice::tellForLists();
}

void BaseTableController::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    kit::TableView *table = tableView();
    table->setShowsVerticalScrollIndicator(false);
    auto *footer = new QWidget;
    footer->setFixedHeight(0);
    table->setTableFooterView(footer);
    setScrollBackgroundColor(table, appBackgroundColor());
}

void BaseTableController::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    // Runs on every appearance, not once at load, so the flags are set again each time the screen
    // comes back into view.
    applyNavigationBarFlags(this);
}
