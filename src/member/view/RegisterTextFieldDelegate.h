#pragma once

class QLineEdit;
class QPushButton;

// Told by a RegisterTextField when editing begins in it and when its left button is tapped.
class RegisterTextFieldDelegate {
public:
    virtual ~RegisterTextFieldDelegate() = default;
    virtual void didBeginEditing(QLineEdit *textField) = 0;
    virtual void leftBtnClicked(QPushButton *btn) = 0;
};
