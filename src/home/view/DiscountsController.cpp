#include "DiscountsController.h"

DiscountsController::DiscountsController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent) {}

// Nothing to fetch yet: the refresh ends at once so the header does not spin.
void DiscountsController::loadData() {
    endRefresh(std::nullopt, false);
}
