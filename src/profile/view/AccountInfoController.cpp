#include "AccountInfoController.h"

AccountInfoController::AccountInfoController(QObject *parent)
    : BaseTableController(kit::TableView::Style::Plain, parent) {}
