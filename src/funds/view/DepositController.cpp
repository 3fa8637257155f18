#include "DepositController.h"

DepositController::DepositController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent) {}

// Nothing to fetch yet: the refresh ends at once so the header does not spin.
void DepositController::loadData() {
    endRefresh(std::nullopt, false);
}
