#include "NoticeController.h"

NoticeController::NoticeController(QObject *parent)
    : BaseTableController(kit::TableView::Style::Plain, parent) {}
