#pragma once

#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"

#include <memory>

class ChangePwdBodyViewModel;
class ForgetPwdTextField;
class RequestOutcome;
class UserButton;

// The member changes the login password: the current one, the new one twice, and "重置密码". A change logs
// the member out on this device and shows, over the form, how each game system took it.
class ChangePwdController : public BaseViewController {
    Q_OBJECT
public:
    explicit ChangePwdController(QObject *parent = nullptr);
    ~ChangePwdController() override;

    ForgetPwdTextField *oldTextField();
    ForgetPwdTextField *newTextField();
    ForgetPwdTextField *confirmTextField();
    QWidget *container();
    UserButton *nextBtn();
    ChangePwdBodyViewModel &bodyViewModel() { return *m_bodyViewModel; }

    // The button is enabled exactly while all three fields hold text.
    void editingChanged();
    bool isFilledIn() const;
    // The button's action; one change at a time.
    virtual void nextBtnClicked(SubmitGuard::Hold hold);
    void didChange(const RequestOutcome &outcome);
    // The result page over the form; its "确认" returns the form's stack to its root.
    void presentChangeSuccess();

protected:
    void viewDidLoad() override;

private:
    ForgetPwdTextField *makeField(const char *name, const QString &placeholder);
    void clearFields();

    ForgetPwdTextField *m_oldTextField = nullptr;
    ForgetPwdTextField *m_newTextField = nullptr;
    ForgetPwdTextField *m_confirmTextField = nullptr;
    QWidget *m_container = nullptr;
    UserButton *m_nextBtn = nullptr;
    SubmitGuard *m_guard = nullptr;
    std::shared_ptr<ChangePwdBodyViewModel> m_bodyViewModel;
};
