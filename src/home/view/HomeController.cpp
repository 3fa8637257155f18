#include "HomeController.h"

HomeController::HomeController(QObject *parent) : BaseTableController(kit::TableView::Style::Plain, parent) {}
