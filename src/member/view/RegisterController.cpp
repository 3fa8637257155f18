#include "RegisterController.h"

#include "RegisterBaseTipsContainer.h"
#include "RegisterTextField.h"
#include "RegisterTipsView.h"
#include "RegisterUserTipsContainer.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "member/viewmodel/RegisterCreateViewModel.h"
#include "member/viewmodel/RegisterPlayerExistViewModel.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "member/viewmodel/RegisterVerCodeViewModel.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>
#include <QPushButton>

using Field = RegisterFieldRules::Field;

namespace {
constexpr qreal margin = 10;
constexpr qreal gap = margin * 0.5;
constexpr Field formOrder[] = {Field::UserName, Field::Password, Field::Confirmation,
                               Field::RealName, Field::Phone,    Field::Code};
} // namespace

RegisterController::RegisterController(QObject *parent)
    : BaseViewController(parent), m_settingsViewModel(std::make_shared<RegisterSettingsViewModel>()),
      m_verCodeViewModel(std::make_shared<RegisterVerCodeViewModel>()),
      m_createViewModel(std::make_shared<RegisterCreateViewModel>()),
      m_playerExistViewModel(std::make_shared<RegisterPlayerExistViewModel>()),
      m_edits(int(std::size(formOrder)), [this](int field) { checkField(Field(field)); }) {}

RegisterController::~RegisterController() = default;

RegisterUserTipsContainer *RegisterController::userTipsContainer() {
    return static_cast<RegisterUserTipsContainer *>(tipsContainer(Field::UserName));
}

void RegisterController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_scrollView = new FormColumn(view());
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setBottomMargin((tabBarHeight() - 49) + margin);
    kit::AnchorLayout::of(view())->place(m_scrollView).edges(view());
    // The rules arrive once; until then no field that they govern can be fit.
    ScreenActions::runQuietly(this, settingsViewModel(), {});
    setTitle(QStringLiteral("注册"));
    addChatBarItem(this, [this] { serviceClicked(); });
    makeRows();
    makeLines();
    placeViews();
}

void RegisterController::makeRows() {
    makeRow(Field::UserName, "userTextField", QStringLiteral("用户名"), QStringLiteral("请输入您的用户名"));
    makeRow(Field::Password, "pwdTextField", QStringLiteral("输入密码"), QStringLiteral("请输入您的密码"));
    makeRow(Field::Confirmation, "confirmPwdTextField", QStringLiteral("确认密码"),
            QStringLiteral("请再次输入您的密码"));
    m_realNameLbl =
        ThemeControls::wrappedLabel(QStringLiteral("realNameLbl"),
                                    QStringLiteral("请输入与银行账户姓名一致的真实姓名。否则业务将无法处理"),
                                    Theme::TextStyle::Callout, Theme::black(), nullptr);
    makeRow(Field::RealName, "realNameTextField", QStringLiteral("真实姓名"),
            QStringLiteral("请输入您的真实姓名"));
    makeRow(Field::Phone, "phoneTextField", QStringLiteral("电话号码"), QStringLiteral("请输入您的电话号码"));
    makeRow(Field::Code, "codeTextField", QString(), QStringLiteral("请输入您的验证码"));

    for (Field secret : {Field::Password, Field::Confirmation})
        row(secret).field->setEchoMode(QLineEdit::Password);
    for (Field digits : {Field::Phone, Field::Code})
        row(digits).field->setInputMethodHints(Qt::ImhDigitsOnly);
    row(Field::Code).field->setLeftBtnText(QStringLiteral("获取验证码"));
    // Only the characters row of the confirmation can ever show.
    row(Field::Confirmation).tips->setLengthFit(true);
}

void RegisterController::makeRow(Field field, const char *objectName, const QString &title,
                                 const QString &placeholder) {
    auto *textField = new RegisterTextField(title, placeholder);
    textField->setObjectName(QString::fromLatin1(objectName));
    textField->setCustomDelegate(this);
    textField->editingChangedHandler = [this, field](const QString &) { m_edits.note(int(field)); };

    row(field) = {textField, RegisterBaseTipsContainer::forField(field, textField->objectName())};
}

void RegisterController::makeLines() {
    m_termsPrivacyView =
        CustomAttributeView::centredLine(QStringLiteral("termsPrivacyView"), Theme::TextStyle::Footnote);
    // The terms and the privacy policy have no address in the app: they are shown, not links.
    m_termsPrivacyView->addSpan(QStringLiteral("确认注册，即表示您同意并遵守Quenlo "), Theme::lightGray());
    m_termsPrivacyView->addSpan(QStringLiteral("用户条款"), Theme::themeColor(), true);
    m_termsPrivacyView->addSpan(QStringLiteral(" 和 "), Theme::lightGray());
    m_termsPrivacyView->addSpan(QStringLiteral("隐私政策"), Theme::themeColor(), true);

    m_registerBtn = new UserButton(QStringLiteral("立即注册"), Theme::ButtonShape::Soft);
    m_registerBtn->setFont(Theme::font(Theme::TextStyle::Callout));
    m_registerBtn->setObjectName(QStringLiteral("registerBtn"));
    SubmitGuard::attach(m_registerBtn, [this](SubmitGuard::Hold hold) { registerMember(std::move(hold)); });

    m_userLoginView =
        CustomAttributeView::centredLine(QStringLiteral("userLoginView"), Theme::TextStyle::Footnote);
    m_userLoginView->addSpan(QStringLiteral("已有账号，马上"));
    m_userLoginView->addSpan(QStringLiteral("登录"), Theme::orange(), false,
                             [this](auto *) { ScreenActions::pop(this); });
}

// The form's rows, top to bottom: each field, the real-name note under its field, the field's tips.
void RegisterController::placeViews() {
    for (Field field : formOrder) {
        const Row &current = row(field);
        // The screen starts below the navigation bar, so the form starts at the top of its content.
        m_scrollView->addRow(current.field, field == formOrder[0] ? margin : gap, TitledField::fieldHeight);
        if (field == Field::RealName)
            m_scrollView->addRow(m_realNameLbl, margin);
        m_scrollView->addRow(current.tips, gap, 0);
    }
    m_scrollView->addRow(m_termsPrivacyView, gap);
    m_scrollView->addCentredRow(m_registerBtn, QSizeF(245, 45), 25);
    m_scrollView->addCentredRow(m_userLoginView, 245, 15);
}

void RegisterController::checkField(Field field) {
    const QString text = row(field).field->text();
    const RegisterFieldRules::Judgement judged = RegisterFieldRules::judge(
        field, settingsViewModel().modelData, text, row(Field::Password).field->text());
    RegisterBaseTipsContainer *tips = row(field).tips;
    tips->setCharsFit(judged.charsFit);
    tips->setLengthFit(judged.lengthFit);
    setTipsHeight(field, judged);
    if (field == Field::UserName)
        return checkUserName(text, judged);
    row(field).field->isFit = judged.bothFit() && (field != Field::Code || m_isCodeSuccess);
    updateRegisterBtn();
}

// One row per failed rule; the user name always keeps one row, which is the existence row when both pass.
void RegisterController::setTipsHeight(Field field, const RegisterFieldRules::Judgement &judged) {
    const int failed = int(!judged.charsFit) + int(!judged.lengthFit);
    const int rows = field == Field::UserName ? qMax(1, failed) : failed;
    m_scrollView->setRowHeight(row(field).tips, rows * RegisterBaseTipsContainer::rowHeight);
}

void RegisterController::checkUserName(const QString &text, const RegisterFieldRules::Judgement &judged) {
    if (!judged.bothFit()) {
        row(Field::UserName).field->isFit = false;
        return updateRegisterBtn();
    }
    // Until the answer the field keeps its fitness; the platform judges the name again at registration.
    RegisterPlayerExistViewModel &model = playerExistViewModel();
    model.username = text;
    ScreenActions::runRequest(
        this, model, QStringLiteral("请稍后..."),
        [this, text](const RequestOutcome &outcome) { didCheckUserName(outcome, text); });
}

void RegisterController::didCheckUserName(const RequestOutcome &outcome, const QString &sentName) {
    RegisterTextField *field = row(Field::UserName).field;
    // Checks overlap while the member types on: an answer about a name the field no longer holds is old.
    if (field->text() != sentName || outcome.isSilent())
        return;
    const RequestOutcome::Failure *failure = outcome.failure();
    const bool refused = failure && failure->source == RequestOutcome::FailureSource::Server;
    // The platform answers "taken" as a success and "free" as a refusal, but only a clean answer says
    // either: an error status is no refusal of the name, whatever its envelope says.
    if ((outcome.isSuccess() || refused) && outcome.isCleanAnswer()) {
        userTipsContainer()->setUsed(outcome.isSuccess());
        field->isFit = refused;
    } else {
        // No clean answer is not "free": the name stays unfit and nothing is claimed about it.
        userTipsContainer()->fillView()->hide();
        field->isFit = false;
    }
    updateRegisterBtn();
}

void RegisterController::updateRegisterBtn() {
    m_registerBtn->setEnabled(
        std::all_of(m_rows.begin(), m_rows.end(), [](const Row &current) { return current.field->isFit; }));
}

void RegisterController::didBeginEditing(QLineEdit *textField) {
    m_clickedTextField = textField;
    m_scrollView->showInView(textField);
}

void RegisterController::leftBtnClicked(QPushButton *btn) {
    judgeEdits();
    if (!row(Field::Phone).field->isFit)
        return ScreenActions::showFailureToast(QStringLiteral("电话号码不符合规范"));
    btn->setEnabled(false);
    m_isCodeSuccess = false;
    RegisterVerCodeViewModel &model = verCodeViewModel();
    model.parameters = {{QStringLiteral("contactNumber"), row(Field::Phone).field->text()}};
    ScreenActions::runRequest(this, model, QStringLiteral("获取验证码...."),
                              [this](const RequestOutcome &outcome) { didSendCode(outcome); });
}

void RegisterController::didSendCode(const RequestOutcome &outcome) {
    // Usable again after every answer, a silent one too, so that no reply can lock it for good. The code
    // field is judged again at its next edit.
    if (QPushButton *button = row(Field::Code).field->leftBtn())
        button->setEnabled(true);
    m_isCodeSuccess = outcome.isSuccess();
}

void RegisterController::registerMember(SubmitGuard::Hold hold) {
    // A burst not judged yet may have left a field unfit.
    judgeEdits();
    if (!m_registerBtn->isEnabled())
        return;
    const auto text = [this](Field field) { return row(field).field->text(); };
    RegisterCreateViewModel &model = createViewModel();
    model.parameters = {{QStringLiteral("contactNumber"), text(Field::Phone)},
                        {QStringLiteral("verify_code"), text(Field::Code)},
                        {QStringLiteral("tuid"), verCodeViewModel().modelData},
                        {QStringLiteral("username"), text(Field::UserName)},
                        {QStringLiteral("password"), text(Field::Password)},
                        {QStringLiteral("cpassword"), text(Field::Confirmation)},
                        {QStringLiteral("firstName"), text(Field::RealName)},
                        {QStringLiteral("terms"), QStringLiteral("1")}};
    ScreenActions::runRequest(
        this, model, QStringLiteral("注册中，请稍后..."),
        [this](const RequestOutcome &outcome) { didRegister(outcome); }, std::move(hold));
}

void RegisterController::didRegister(const RequestOutcome &outcome) {
    if (outcome.isSuccess())
        ScreenActions::pop(this, true);
}

void RegisterController::updateContentSize() {
    m_scrollView->updateContentSize();
}

void RegisterController::serviceClicked() {
    ScreenActions::openChat(this);
}
