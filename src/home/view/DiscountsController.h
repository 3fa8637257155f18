#pragma once

#include "app/view/RefreshTableController.h"

// The promotions tab's root screen.
class DiscountsController : public RefreshTableController {
    Q_OBJECT
public:
    explicit DiscountsController(QObject *parent = nullptr);

    void loadData() override;
};
