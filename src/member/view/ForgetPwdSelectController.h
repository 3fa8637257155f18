#pragma once

#include "app/view/BaseViewController.h"

class QPushButton;

// The small chooser over a dimmed backdrop: recover the password by SMS or by mail.
class ForgetPwdSelectController : public BaseViewController {
    Q_OBJECT
public:
    // Loads its view at once, as the chooser is shown over the presenting screens.
    explicit ForgetPwdSelectController(QObject *parent = nullptr);

    QPushButton *closeBtn();
    virtual void closeBtnClicked();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QPushButton *m_closeBtn = nullptr;
};
