#pragma once

#include "app/view/BaseViewController.h"

// The member-centre tab's root screen.
class MineController : public BaseViewController {
    Q_OBJECT
public:
    explicit MineController(QObject *parent = nullptr);
};
