#pragma once

#include "app/view/BaseViewController.h"

class QLabel;
class QPushButton;

// The small chooser over a dimmed backdrop: recover the password by SMS or by mail. A choice closes it and
// opens the first recovery step on the selected tab's stack.
class ForgetPwdSelectController : public BaseViewController {
    Q_OBJECT
public:
    // Loads its view at once, as the chooser is shown over the presenting screens.
    explicit ForgetPwdSelectController(QObject *parent = nullptr);

    QWidget *container();
    QLabel *titleLbl();
    QLabel *messageLbl();
    QPushButton *smsBtn();
    QPushButton *mailBtn();
    QPushButton *closeBtn();

    // `btn` is smsBtn (recovery by SMS) or mailBtn (by mail).
    virtual void resetPwdWithBtn(QPushButton *btn);
    virtual void closeBtnClicked();
    void performEscape() override { closeBtnClicked(); }
    virtual void styleActionButton(QPushButton *btn);

protected:
    void viewDidLoad() override;

private:
    QPushButton *makeActionButton(const char *objectName, const QString &title);
    void placeViews();

    QWidget *m_container = nullptr;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_messageLbl = nullptr;
    QPushButton *m_smsBtn = nullptr;
    QPushButton *m_mailBtn = nullptr;
    QPushButton *m_closeBtn = nullptr;
};
