#pragma once

#include "ForgetPwdFormController.h"

#include <memory>

class ForgetPwdMailRecvViewModel;
class ForgetPwdSmsRecvViewModel;
class ForgetPwdTextField;
class QLabel;
class RequestOutcome;

// Recovery step 2: the code that was sent, a new password and its confirmation for the user name of step 1.
// When the platform takes them, the whole stack returns to the tab's root.
class ForgetPwdResetController : public ForgetPwdFormController {
    Q_OBJECT
public:
    explicit ForgetPwdResetController(QObject *parent = nullptr);
    ~ForgetPwdResetController() override;

    // The route, copied from step 1.
    bool isSms = false;
    QString userName() const { return m_userName; }
    // Also what the name label shows.
    void setUserName(const QString &userName);

    QLabel *userNameLbl();
    ForgetPwdTextField *verCodeTextField();
    ForgetPwdTextField *pwdTextField();
    ForgetPwdTextField *confirmTextField();
    UserButton *resetBtn() { return submitBtn(); }
    ForgetPwdSmsRecvViewModel &smsRecvViewModel() { return *m_smsRecvViewModel; }
    ForgetPwdMailRecvViewModel &mailRecvViewModel() { return *m_mailRecvViewModel; }

    void didReset(const RequestOutcome &outcome);

protected:
    void viewDidLoad() override;
    void submit(SubmitGuard::Hold hold) override;

private:
    QString m_userName;
    QLabel *m_userNameLbl = nullptr;
    std::shared_ptr<ForgetPwdSmsRecvViewModel> m_smsRecvViewModel;
    std::shared_ptr<ForgetPwdMailRecvViewModel> m_mailRecvViewModel;
};
