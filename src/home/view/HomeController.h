#pragma once

#include "app/view/BaseTableController.h"

// The home tab's root screen.
class HomeController : public BaseTableController {
    Q_OBJECT
public:
    explicit HomeController(QObject *parent = nullptr);
};
