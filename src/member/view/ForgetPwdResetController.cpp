/*
 * Step 2 of password recovery. It shows the user name from step 1 and builds three fields through
 * the shared form: the code, the new password and its confirmation. On submit it sends these with
 * the name through the SMS model or the mail model, chosen by isSms at that moment. A successful
 * reply pops the screen; a failed one leaves it as it is.
 */
#include "ForgetPwdResetController.h"

#include "app/view/ForgetPwdTextField.h"
#include "app/view/ScreenActions.h"
#include "app/view/ThemeControls.h"
#include "member/viewmodel/ForgetPwdMailRecvViewModel.h"
#include "member/viewmodel/ForgetPwdSmsRecvViewModel.h"

#include <QLabel>

using namespace kit::anchors;

// Both models are created up front, and each submit uses only one of them.
ForgetPwdResetController::ForgetPwdResetController(QObject *parent)
    : ForgetPwdFormController(parent), m_smsRecvViewModel(std::make_shared<ForgetPwdSmsRecvViewModel>()),
      m_mailRecvViewModel(std::make_shared<ForgetPwdMailRecvViewModel>()) {}

ForgetPwdResetController::~ForgetPwdResetController() = default;

void ForgetPwdResetController::setUserName(const QString &userName) {
    m_userName = userName;
    // Before the view loads there is no label. viewDidLoad then builds it from m_userName, so the
    // name can be set before or after loading.
    if (m_userNameLbl)
        m_userNameLbl->setText(userName);
}

QLabel *ForgetPwdResetController::userNameLbl() {
    loadViewIfNeeded();
    return m_userNameLbl;
}
ForgetPwdTextField *ForgetPwdResetController::verCodeTextField() {
    // The indices follow the order given to makeForm in viewDidLoad. fields() loads the view
    // first.
    return fields().at(0);
}
ForgetPwdTextField *ForgetPwdResetController::pwdTextField() {
    return fields().at(1);
}
ForgetPwdTextField *ForgetPwdResetController::confirmTextField() {
    return fields().at(2);
}

void ForgetPwdResetController::viewDidLoad() {
    ForgetPwdFormController::viewDidLoad();
    setTitle(QStringLiteral("忘记密码"));
    m_userNameLbl =
        ThemeControls::label(m_userName, Theme::font(Theme::TextStyle::Body), Theme::lightGray(), view());
    m_userNameLbl->setObjectName(QStringLiteral("userNameLbl"));
    makeForm({{"verCodeTextField", QStringLiteral("请输入验证码")},
              {"pwdTextField", QStringLiteral("请输入新密码")},
              {"confirmTextField", QStringLiteral("请确认新密码")}},
             "resetBtn", QStringLiteral("重置密码"));
    // Asks for a digits-only keyboard for the code. Other text can still be entered, and the
    // platform judges it.
    verCodeTextField()->setInputMethodHints(Qt::ImhDigitsOnly);
    pwdTextField()->setEchoMode(QLineEdit::Password);
    confirmTextField()->setEchoMode(QLineEdit::Password);

    QWidget *root = view();
    // The label is inset 30 from the left and centred, so its width is the root's width minus 60.
    // It sits 10 below the top and is 55 tall, and the form hangs from its bottom.
    kit::AnchorLayout::of(root)
        ->place(m_userNameLbl)
        .left(leftOf(root) + 30)
        .centerX(centerXOf(root))
        .top(topOf(root) + 10)
        .height(55);
    placeForm(bottomOf(m_userNameLbl));
}

void ForgetPwdResetController::submit(SubmitGuard::Hold hold) {
    // The cast gives both branches of the conditional one common type, so either model can be
    // filled and sent the same way.
    NetworkRequestable &model =
        isSms ? static_cast<NetworkRequestable &>(smsRecvViewModel()) : mailRecvViewModel();
    // The platform judges whether the two passwords agree.
    model.parameters = {{QStringLiteral("username"), m_userName},
                        {QStringLiteral("verify_code"), verCodeTextField()->text()},
                        {QStringLiteral("password"), pwdTextField()->text()},
                        {QStringLiteral("password_conf"), confirmTextField()->text()}};
    // The hold goes along with the request, and didReset receives the outcome.
    ScreenActions::runQuietly(
        this, model, [this](const RequestOutcome &outcome) { didReset(outcome); }, std::move(hold));
}

void ForgetPwdResetController::didReset(const RequestOutcome &outcome) {
    // On failure the screen and its fields stay as they are, so the member can try again.
    if (!outcome.isSuccess())
        return;
    ScreenActions::pop(this, true);
}
