#pragma once

#include "RegisterTextFieldDelegate.h"
#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"
#include "app/view/ViewPart.h"
#include "app/view/form/EditBurst.h"
#include "app/view/form/FormColumn.h"
#include "member/model/RegisterFieldRules.h"

#include <QLineEdit>
#include <QPointer>
#include <array>
#include <memory>

class CustomAttributeView;
class QLabel;
class RegisterBaseTipsContainer;
class RegisterCreateViewModel;
class RegisterPlayerExistViewModel;
class RegisterSettingsViewModel;
class RegisterTextField;
class RegisterUserTipsContainer;
class RegisterVerCodeViewModel;
class RequestOutcome;

// The registration form: six fields judged on every edit by the platform's rules and the app's own, a live
// check that the user name is free, a button that has the SMS code sent, and the register button, usable only
// while all six fields are fit. A registration stores the new account as the login and returns to the root
// of the tab.
class RegisterController : public BaseViewController, public RegisterTextFieldDelegate {
    Q_OBJECT
public:
    using Field = RegisterFieldRules::Field;

    explicit RegisterController(QObject *parent = nullptr);
    ~RegisterController() override;

    // The screen's parts; each call loads the view first.
    kit::ScrollView *scrollView() { return viewPart(this, m_scrollView); }
    RegisterTextField *textField(Field field) { return viewPart(this, row(field).field); }
    RegisterBaseTipsContainer *tipsContainer(Field field) { return viewPart(this, row(field).tips); }
    RegisterUserTipsContainer *userTipsContainer();
    QLabel *realNameLbl() { return viewPart(this, m_realNameLbl); }
    CustomAttributeView *termsPrivacyView() { return viewPart(this, m_termsPrivacyView); }
    CustomAttributeView *userLoginView() { return viewPart(this, m_userLoginView); }
    QPushButton *registerBtn() { return viewPart(this, m_registerBtn); }

    RegisterSettingsViewModel &settingsViewModel() { return *m_settingsViewModel; }
    RegisterVerCodeViewModel &verCodeViewModel() { return *m_verCodeViewModel; }
    RegisterCreateViewModel &createViewModel() { return *m_createViewModel; }
    RegisterPlayerExistViewModel &playerExistViewModel() { return *m_playerExistViewModel; }
    bool isCodeSuccess() const { return m_isCodeSuccess; }
    QLineEdit *clickedTextField() const { return m_clickedTextField; }
    // Edits made but not judged yet: a burst is judged once, when the window is free again.
    bool hasUnjudgedEdits() const { return m_edits.isPending(); }
    void judgeEdits() { m_edits.judgeNow(); }

    void didBeginEditing(QLineEdit *textField) override;
    void leftBtnClicked(QPushButton *btn) override;

    virtual void updateContentSize();
    virtual void serviceClicked();

protected:
    void viewDidLoad() override;

private:
    struct Row {
        RegisterTextField *field = nullptr;
        RegisterBaseTipsContainer *tips = nullptr;
    };

    void makeRows();
    void makeRow(Field field, const char *objectName, const QString &title, const QString &placeholder);
    void makeLines();
    void placeViews();
    Row &row(Field field) { return m_rows.at(size_t(field)); }
    void registerMember(SubmitGuard::Hold hold);

    void checkField(Field field);
    void setTipsHeight(Field field, const RegisterFieldRules::Judgement &judged);
    void checkUserName(const QString &text, const RegisterFieldRules::Judgement &judged);
    void didCheckUserName(const RequestOutcome &outcome, const QString &sentName);
    void didSendCode(const RequestOutcome &outcome);
    void didRegister(const RequestOutcome &outcome);
    void updateRegisterBtn();

    FormColumn *m_scrollView = nullptr;
    std::array<Row, 6> m_rows;
    QLabel *m_realNameLbl = nullptr;
    CustomAttributeView *m_termsPrivacyView = nullptr;
    CustomAttributeView *m_userLoginView = nullptr;
    QPushButton *m_registerBtn = nullptr;
    QPointer<QLineEdit> m_clickedTextField;
    bool m_isCodeSuccess = false;
    std::shared_ptr<RegisterSettingsViewModel> m_settingsViewModel;
    std::shared_ptr<RegisterVerCodeViewModel> m_verCodeViewModel;
    std::shared_ptr<RegisterCreateViewModel> m_createViewModel;
    std::shared_ptr<RegisterPlayerExistViewModel> m_playerExistViewModel;
    EditBurst m_edits;
};
