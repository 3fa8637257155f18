#pragma once

#include <QPushButton>

// "记住密码" with its check mark: its state changes only when its owner says so, as on the phone (a click
// does not toggle it by itself), while a screen reader's "Toggle" flips it directly.
class LoginRememberBtn : public QPushButton {
    Q_OBJECT
public:
    explicit LoginRememberBtn(QWidget *parent = nullptr);

protected:
    void nextCheckState() override {}
};
