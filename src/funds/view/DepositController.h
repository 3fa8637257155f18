#pragma once

#include "app/view/RefreshTableController.h"

// The deposit tab's root screen; the tab bar lets a member reach it only while logged in.
class DepositController : public RefreshTableController {
    Q_OBJECT
public:
    explicit DepositController(QObject *parent = nullptr);

    void loadData() override;
};
