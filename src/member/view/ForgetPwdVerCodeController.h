#pragma once

#include "ForgetPwdFormController.h"

#include <memory>

class ForgetPwdMailSendViewModel;
class ForgetPwdSmsSendViewModel;
class ForgetPwdTextField;
class RequestOutcome;

// Recovery step 1: the user name and the phone number (SMS route) or the mail address (mail route); the
// platform sends a code to it, and step 2 follows.
class ForgetPwdVerCodeController : public ForgetPwdFormController {
    Q_OBJECT
public:
    explicit ForgetPwdVerCodeController(QObject *parent = nullptr);
    ~ForgetPwdVerCodeController() override;

    // The route, set by the chooser before the screen is shown.
    bool isSms = false;

    ForgetPwdTextField *userNameTextField();
    ForgetPwdTextField *acceptTextField();
    UserButton *nextBtn() { return submitBtn(); }
    ForgetPwdSmsSendViewModel &smsSendViewModel() { return *m_smsSendViewModel; }
    ForgetPwdMailSendViewModel &mailSendViewModel() { return *m_mailSendViewModel; }

    void showResetStep(const RequestOutcome &outcome);

protected:
    void viewDidLoad() override;
    void submit(SubmitGuard::Hold hold) override;

private:
    std::shared_ptr<ForgetPwdSmsSendViewModel> m_smsSendViewModel;
    std::shared_ptr<ForgetPwdMailSendViewModel> m_mailSendViewModel;
};
