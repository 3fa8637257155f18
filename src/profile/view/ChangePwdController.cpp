/*
 * Builds the password form: a rounded box holding three masked fields, each rowHeight tall, with
 * the button 20 below it. Each keystroke in any field tells the submit guard the form changed, and
 * the guard enables the button by the isFilledIn rule. The click checks that the two new entries
 * agree, then sends the old and new password through the body view model. On success it clears the
 * fields, removes the stored account and presents the result page, built from the view model's
 * modelData.
 */
#include "ChangePwdController.h"

#include "ChangeSuccessController.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/view/ForgetPwdTextField.h"
#include "app/view/ScreenActions.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "platform/ui/AnchorLayout.h"
#include "profile/viewmodel/ChangePwdBodyViewModel.h"

#include <QPointer>

using namespace kit::anchors;

namespace {
// Height of one field row: the box is three of them tall (3 × 55 = 165), so the three fields fill
// it with nothing to spare.
constexpr qreal rowHeight = 55;
} // namespace

ChangePwdController::ChangePwdController(QObject *parent)
    : BaseViewController(parent), m_bodyViewModel(std::make_shared<ChangePwdBodyViewModel>()) {}

ChangePwdController::~ChangePwdController() = default;

// Each accessor loads the view first, so a caller gets the built widget rather than the null it
// holds before viewDidLoad runs.
ForgetPwdTextField *ChangePwdController::oldTextField() {
    loadViewIfNeeded();
    return m_oldTextField;
}
ForgetPwdTextField *ChangePwdController::newTextField() {
    loadViewIfNeeded();
    return m_newTextField;
}
ForgetPwdTextField *ChangePwdController::confirmTextField() {
    loadViewIfNeeded();
    return m_confirmTextField;
}
QWidget *ChangePwdController::container() {
    loadViewIfNeeded();
    return m_container;
}
UserButton *ChangePwdController::nextBtn() {
    loadViewIfNeeded();
    return m_nextBtn;
}

// The fields are children of the box, masked, and take their placeholder as their accessible name
// as well. Each one's text changes drive editingChanged, which keeps the guard's rule current.
ForgetPwdTextField *ChangePwdController::makeField(const char *name, const QString &placeholder) {
    auto *field = new ForgetPwdTextField(m_container);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholder(placeholder);
    field->setAccessibleName(placeholder);
    field->setEchoMode(QLineEdit::Password);
    connect(field, &QLineEdit::textChanged, this, &ChangePwdController::editingChanged);
    return field;
}

void ChangePwdController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    m_container = new QWidget(root);
    m_container->setObjectName(QStringLiteral("container"));
    ThemeControls::styleRoundedBox(m_container, Theme::white(), Theme::boxCornerRadius);
    m_oldTextField = makeField("oldTextField", QStringLiteral("旧密码"));
    m_newTextField = makeField("newTextField", QStringLiteral("请输入至少6位的数字和英文新密码"));
    m_confirmTextField = makeField("confirmTextField", QStringLiteral("请输入至少6位的数字和英文确认新密码"));
    m_nextBtn = new UserButton(root);
    m_nextBtn->setObjectName(QStringLiteral("nextBtn"));
    m_nextBtn->setText(QStringLiteral("重置密码"));
    // The guard owns the click: it gives nextBtnClicked a Hold, which is handed on to the request
    // and settled in didChange.
    m_guard =
        SubmitGuard::attach(m_nextBtn, [this](SubmitGuard::Hold hold) { nextBtnClicked(std::move(hold)); });
    // An empty string from the rule lets the form be sent; otherwise its text says what is
    // missing.
    m_guard->setRule([this] { return isFilledIn() ? QString() : QStringLiteral("请输入旧密码和新密码"); });
    m_guard->showOn();

    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    // The view starts below the bar.
    layout->place(m_container)
        .left(leftOf(root) + Theme::margin)
        .centerX(centerXOf(root))
        .top(topOf(root) + 10)
        .height(3 * rowHeight);
    layout->place(m_oldTextField)
        .top(topOf(m_container))
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .height(rowHeight);
    layout->place(m_newTextField)
        .left(leftOf(m_oldTextField))
        .right(rightOf(m_oldTextField))
        .height(heightOf(m_oldTextField))
        .top(bottomOf(m_oldTextField));
    // The confirm field is pinned to the box's bottom rather than below the new field. With the
    // box at three row heights, it still lands directly under the new field.
    layout->place(m_confirmTextField)
        .bottom(bottomOf(m_container))
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .height(heightOf(m_oldTextField));
    layout->place(m_nextBtn).width(247).height(44).centerX(centerXOf(root)).top(bottomOf(m_container) + 20);
}

void ChangePwdController::editingChanged() {
    m_guard->formChanged();
}

bool ChangePwdController::isFilledIn() const {
    return !m_newTextField->text().isEmpty() && !m_oldTextField->text().isEmpty() &&
           !m_confirmTextField->text().isEmpty();
}

void ChangePwdController::nextBtnClicked(SubmitGuard::Hold hold) {
    // A typo in the new password would lock the member out: the two entries must agree before anything
    // is sent. Length and characters stay the platform's to judge.
    if (m_newTextField->text() != m_confirmTextField->text())
        return ScreenActions::showFailureToast(QStringLiteral("两次输入的新密码不一致"));
    // Only the old and the new password go out; the confirmation has done its part in the check
    // above.
    m_bodyViewModel->parameters = {{QStringLiteral("password_old"), m_oldTextField->text()},
                                   {QStringLiteral("password"), m_newTextField->text()}};
    ScreenActions::runRequest(
        this, *m_bodyViewModel, QStringLiteral("重置密码中..."),
        [this](const RequestOutcome &outcome) { didChange(outcome); }, std::move(hold));
}

void ChangePwdController::didChange(const RequestOutcome &outcome) {
    // The passwords are not kept a moment longer than the request needs them.
    m_bodyViewModel->parameters.clear();
    // A change that may have been made is not sent again until the member changes the entries.
    m_guard->settle(outcome, SubmitGuard::Until::FormChange, QStringLiteral("修改密码后可再次提交"));
    // On failure the fields keep their text, so the member can correct them and try again once the
    // guard allows it.
    if (!outcome.isSuccess())
        return;
    clearFields();
    // The stored account is removed before the result page shows, so the member is logged out on
    // this device whatever they tap next.
    UserAccount::remove();
    presentChangeSuccess();
}

void ChangePwdController::clearFields() {
    for (ForgetPwdTextField *field : {m_oldTextField, m_newTextField, m_confirmTextField})
        field->clear();
}

void ChangePwdController::presentChangeSuccess() {
    auto *success = new ChangeSuccessController();
    // The rows come from the view model's modelData; clearing parameters in didChange leaves that
    // in place.
    success->items = m_bodyViewModel->modelData;
    // A guarded pointer: if the form is gone by the time the result page's 确认 runs its closure,
    // nothing is popped.
    const QPointer<ChangePwdController> form(this);
    success->confirmHanle = [form] {
        if (form)
            ScreenActions::pop(form, true);
    };
    present(success, true);
}
