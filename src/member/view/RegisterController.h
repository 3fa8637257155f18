#pragma once

#include "app/view/BaseViewController.h"

// The registration form; pushed by the login screen's sign-up link and the home screen's register item.
class RegisterController : public BaseViewController {
    Q_OBJECT
public:
    explicit RegisterController(QObject *parent = nullptr);
};
