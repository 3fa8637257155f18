#pragma once

#include "app/view/BaseTableController.h"

// A spare table screen with nothing of its own.
class ServiceController : public BaseTableController {
    Q_OBJECT
public:
    explicit ServiceController(QObject *parent = nullptr)
        : BaseTableController(kit::TableView::Style::Plain, parent) {}
};
