#pragma once

#include "app/view/BaseViewController.h"

// The side menu that the home screen presents.
class MenuController : public BaseViewController {
    Q_OBJECT
public:
    explicit MenuController(QObject *parent = nullptr);
};
