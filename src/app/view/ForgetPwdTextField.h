#pragma once

#include "app/view/BaseTextField.h"

// The underlined entry field of the recovery and password forms: light-gray placeholder, text 15 points in,
// a 1-point line along the bottom edge. Its owner sets password echo where it needs it.
class ForgetPwdTextField : public BaseTextField {
    Q_OBJECT
public:
    explicit ForgetPwdTextField(QWidget *parent = nullptr);

    QWidget *line() const { return m_line; }

private:
    QWidget *m_line = nullptr;
};
