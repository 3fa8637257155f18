#pragma once

#include "LoginRememberBtn.h"
#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"
#include "app/view/ViewPart.h"
#include "member/model/RememberedLogin.h"

#include <QPointer>
#include <memory>
#include <optional>

class CustomAttributeView;
class LoginBodyViewModel;
class RequestOutcome;

class LoginTextField;
class QLabel;
class QPushButton;

// The login screen: user name and password, an optional remembered login, and the ways on to password
// recovery, registration and the chat page. A successful login stores the member account and pops it.
class LoginController : public BaseViewController {
    Q_OBJECT
public:
    // The remembered login: the flag and the name in the settings, the password in the secret store.
    static inline const QString &isRememberKey = RememberedLogin::isRememberKey;
    static inline const QString &nameKey = RememberedLogin::nameKey;
    static inline const QString &pwdKey = RememberedLogin::pwdKey;

    explicit LoginController(QObject *parent = nullptr);
    ~LoginController() override;

    // The screen's parts; each call loads the view first.
    LoginTextField *pwdTextField() { return viewPart(this, m_pwdTextField); }
    LoginTextField *userTextField() { return viewPart(this, m_userTextField); }
    QPushButton *rememberBtn() { return viewPart(this, m_rememberBtn); }
    QPushButton *forgetBtn() { return viewPart(this, m_forgetBtn); }
    QPushButton *loginBtn() { return viewPart(this, m_loginBtn); }
    CustomAttributeView *registerView() { return viewPart(this, m_registerView); }
    QLabel *brandimgView() { return viewPart(this, m_brandimgView); }
    QLabel *brandTitleLbl() { return viewPart(this, m_brandTitleLbl); }
    QLabel *cooperationLbl() { return viewPart(this, m_cooperationLbl); }
    QWidget *cooperationLeftLine() { return viewPart(this, m_cooperationLeftLine); }
    QWidget *cooperationRightLine() { return viewPart(this, m_cooperationRightLine); }
    QLabel *logoimgView() { return viewPart(this, m_logoimgView); }
    LoginBodyViewModel &bodyViewModel();

    virtual void rememberBtnClicked();
    virtual void serviceClicked();
    virtual void forgetBtnClicked();

    // What was sent with a login, kept for its completion.
    struct Credentials {
        QString userName;
        QString password;
    };
    // The login request's completion: on success remembers (or forgets) what was sent and pops the screen.
    void didLogin(const RequestOutcome &outcome, const Credentials &sent);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void makeFields();
    void makeButtons();
    void makeRegisterView();
    void makeBrand();
    void fillRememberedFields();
    void placeViews();
    void pushRegister();
    void logIn(SubmitGuard::Hold hold);

    LoginTextField *m_pwdTextField = nullptr;
    LoginTextField *m_userTextField = nullptr;
    LoginRememberBtn *m_rememberBtn = nullptr;
    QPushButton *m_forgetBtn = nullptr;
    QPushButton *m_loginBtn = nullptr;
    SubmitGuard *m_loginGuard = nullptr;
    CustomAttributeView *m_registerView = nullptr;
    QLabel *m_brandimgView = nullptr;
    QLabel *m_brandTitleLbl = nullptr;
    QLabel *m_cooperationLbl = nullptr;
    QWidget *m_cooperationLeftLine = nullptr;
    QWidget *m_cooperationRightLine = nullptr;
    QLabel *m_logoimgView = nullptr;
    std::shared_ptr<LoginBodyViewModel> m_bodyViewModel;
};
