/*
 * Recovery step 1, built as a form by the form base class: a user-name field, a second field for
 * the phone number or the mail address, and a next button. Submitting sends both values through
 * the SMS or the mail send view model, chosen by isSms. On success it pushes the reset step with
 * the same route.
 */
#include "ForgetPwdVerCodeController.h"

#include "ForgetPwdResetController.h"
#include "app/view/ForgetPwdTextField.h"
#include "app/view/ScreenActions.h"
#include "member/viewmodel/ForgetPwdMailSendViewModel.h"
#include "member/viewmodel/ForgetPwdSmsSendViewModel.h"

using namespace kit::anchors;

ForgetPwdVerCodeController::ForgetPwdVerCodeController(QObject *parent)
    : ForgetPwdFormController(parent), m_smsSendViewModel(std::make_shared<ForgetPwdSmsSendViewModel>()),
      m_mailSendViewModel(std::make_shared<ForgetPwdMailSendViewModel>()) {}

ForgetPwdVerCodeController::~ForgetPwdVerCodeController() = default;

// Index 0 and index 1 follow the order of the pairs that viewDidLoad gives to makeForm.
ForgetPwdTextField *ForgetPwdVerCodeController::userNameTextField() {
    return fields().at(0);
}
ForgetPwdTextField *ForgetPwdVerCodeController::acceptTextField() {
    return fields().at(1);
}

void ForgetPwdVerCodeController::viewDidLoad() {
    ForgetPwdFormController::viewDidLoad();
    setTitle(QStringLiteral("忘记密码"));
    // The second placeholder reads isSms when the view loads, so the route must be set before the
    // view is loaded.
    makeForm({{"userNameTextField", QStringLiteral("请输入用户名")},
              {"acceptTextField", isSms ? QStringLiteral("请输入手机号") : QStringLiteral("请输入邮箱")}},
             "nextBtn", QStringLiteral("下一步"));
    placeForm(topOf(view()) + 10);
}

void ForgetPwdVerCodeController::submit(SubmitGuard::Hold hold) {
    // Both view models are used through their shared NetworkRequestable base, so the two routes
    // differ only in the model and in the key of the second parameter.
    NetworkRequestable &model =
        isSms ? static_cast<NetworkRequestable &>(smsSendViewModel()) : mailSendViewModel();
    model.parameters = {
        {QStringLiteral("username"), userNameTextField()->text()},
        {isSms ? QStringLiteral("mobile_number") : QStringLiteral("email"), acceptTextField()->text()}};
    ScreenActions::runQuietly(
        this, model, [this](const RequestOutcome &outcome) { showResetStep(outcome); }, std::move(hold));
}

void ForgetPwdVerCodeController::showResetStep(const RequestOutcome &outcome) {
    // A failed request, or a screen that is no longer on a navigation stack, ends here and pushes
    // nothing.
    if (!outcome.isSuccess() || !navigationController())
        return;
    auto *reset = new ForgetPwdResetController();
    // The name the field holds now, as the code was sent for what was typed when the answer came.
    reset->setUserName(userNameTextField()->text());
    reset->isSms = isSms;
    ScreenActions::push(this, reset);
}
