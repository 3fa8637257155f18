/*
 * Builds the login screen on a backdrop root. It makes the fields, then the buttons, the register
 * line and the brand block, and anchors them all around the password field. The remember flag and
 * the stored name and password fill the fields at load. Login sends the typed credentials through
 * a lazily made view model. On success it stores what was sent and pops the screen.
 */
#include "LoginController.h"

#include "ForgetPwdSelectController.h"
#include "LoginBackdropView.h"
#include "LoginRememberBtn.h"
#include "LoginTextField.h"
#include "RegisterController.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ThemeControls.h"
#include "member/model/RememberedLogin.h"
#include "member/viewmodel/LoginBodyViewModel.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
QLabel *imageView(const QString &imageName, const QSize &size, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(imageName);
    label->setPixmap(kit::Images::pixmap(imageName, size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *whiteLabel(const QString &text, QWidget *parent) {
    return ThemeControls::label(text, Theme::font(Theme::TextStyle::Body), Theme::white(), parent);
}
} // namespace

LoginController::LoginController(QObject *parent) : BaseViewController(parent) {}

LoginController::~LoginController() = default;

// The view model is made on first use, and the same instance serves every later login.
LoginBodyViewModel &LoginController::bodyViewModel() {
    if (!m_bodyViewModel)
        m_bodyViewModel = std::make_shared<LoginBodyViewModel>();
    return *m_bodyViewModel;
}

void LoginController::loadView() {
    auto *backdrop = new LoginBackdropView(QStringLiteral("MineLoginBack"));
    backdrop->setObjectName(QStringLiteral("loginView"));
    setView(backdrop);
}

// makeFields must run before makeButtons, because makeButtons ties Return in the password field to
// the login guard.
void LoginController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    addChatBarItem(this, [this] { serviceClicked(); });
    setAssociatedBool(kIsClearNavigationBarColor, true);
    makeFields();
    makeButtons();
    makeRegisterView();
    makeBrand();
    placeViews();
}

void LoginController::makeFields() {
    // Made in the order a person fills them in, which is the order Tab walks.
    m_userTextField = new LoginTextField(view());
    m_userTextField->setObjectName(QStringLiteral("userTextField"));
    m_userTextField->setPlaceholder(QStringLiteral("请输入账号"));
    m_userTextField->setLeftImgName(QStringLiteral("MineLoginUser"));

    m_pwdTextField = new LoginTextField(view());
    m_pwdTextField->setObjectName(QStringLiteral("pwdTextField"));
    m_pwdTextField->setPlaceholder(QStringLiteral("请输入密码"));
    m_pwdTextField->setLeftImgName(QStringLiteral("MineLoginPwd"));
    m_pwdTextField->setEchoMode(QLineEdit::Password);
    fillRememberedFields();
}

void LoginController::fillRememberedFields() {
    // When remembering is off, both fields stay empty. When no password is stored, value_or leaves
    // that field empty while the name is still filled.
    if (!RememberedLogin::isOn())
        return;
    m_pwdTextField->setText(RememberedLogin::password().value_or(QString()));
    m_userTextField->setText(RememberedLogin::name());
}

void LoginController::makeButtons() {
    m_rememberBtn = new LoginRememberBtn(view());
    // The mark starts from the stored flag, so it matches what fillRememberedFields has just done.
    m_rememberBtn->setChecked(RememberedLogin::isOn());
    connect(m_rememberBtn, &QPushButton::clicked, this, &LoginController::rememberBtnClicked);
    // A screen reader's "Toggle" flips the mark without a click: it is stored all the same.
    connect(m_rememberBtn, &QPushButton::toggled, this, &RememberedLogin::setOn);

    m_forgetBtn = new QPushButton(QStringLiteral("忘记密码?"), view());
    m_forgetBtn->setObjectName(QStringLiteral("forgetBtn"));
    ThemeControls::styleBareButton(m_forgetBtn, Theme::font(Theme::TextStyle::Body), Theme::white());
    connect(m_forgetBtn, &QPushButton::clicked, this, &LoginController::forgetBtnClicked);

    m_loginBtn =
        ThemeControls::orangeButton(QStringLiteral("立即登录"), Theme::pointSize(Theme::TextStyle::Callout),
                                    LoginTextField::cornerRadius, view());
    m_loginBtn->setObjectName(QStringLiteral("loginBtn"));
    // Return in the password field is the keyboard's go key: it logs in, as the login button does.
    m_loginGuard =
        SubmitGuard::attach(m_loginBtn, [this](SubmitGuard::Hold hold) { logIn(std::move(hold)); });
    m_loginGuard->pressOnReturn(m_pwdTextField);
}

void LoginController::makeRegisterView() {
    m_registerView =
        CustomAttributeView::centredLine(QStringLiteral("registerView"), Theme::TextStyle::Body, view());
    m_registerView->addSpan(QStringLiteral("还没账号?  "), Theme::lightGray());
    m_registerView->addSpan(QStringLiteral("免费注册!"), Theme::orange(), false,
                            [this](CustomAttributeAction *) { pushRegister(); });
}

void LoginController::makeBrand() {
    m_brandimgView = imageView(QStringLiteral("MineLoginBrand"), QSize(45, 45), view());
    m_brandTitleLbl = whiteLabel(QStringLiteral("北城联合足球俱乐部\n亚洲区官方赞助商"), view());
    m_cooperationLbl = whiteLabel(QStringLiteral("官方合作伙伴"), view());
    m_cooperationLeftLine = ThemeControls::separator(view(), Theme::whiteAlpha(0.5));
    // The right line takes its colour from the left one, so both share the same half-transparent
    // white.
    m_cooperationRightLine =
        ThemeControls::separator(view(), kit::ViewStyle::backgroundColor(m_cooperationLeftLine));
    m_logoimgView = imageView(QStringLiteral("MineLoginLogo"), QSize(64, 64), view());
}

// The placement table of the screen: the password field in the middle, the rest hanging off it.
void LoginController::placeViews() {
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    // The field is centred in the root and starts 50 in from its left edge, so its width is the
    // root width minus 100. A root 375 wide gives a field 275 wide, spanning 50 to 325. The user
    // field shares the left edge and the centre, so it gets the same width.
    layout->place(m_pwdTextField).height(Theme::loginFieldHeight).left(leftOf(root) + 50).center(root);
    layout->place(m_userTextField)
        .height(heightOf(m_pwdTextField))
        .left(leftOf(m_pwdTextField))
        .centerX(centerXOf(m_pwdTextField))
        .bottom(topOf(m_pwdTextField) - 10);
    // The remember button and the forget button share a top and sit Theme::margin inside the two
    // ends of the password field.
    layout->place(m_rememberBtn)
        .left(leftOf(m_pwdTextField) + Theme::margin)
        .top(bottomOf(m_pwdTextField) + 10);
    layout->place(m_forgetBtn).right(rightOf(m_pwdTextField) - Theme::margin).top(topOf(m_rememberBtn));
    layout->place(m_loginBtn)
        .left(leftOf(m_pwdTextField))
        .right(rightOf(m_pwdTextField))
        .height(heightOf(m_pwdTextField))
        .top(bottomOf(m_forgetBtn) + 70);
    layout->place(m_registerView)
        .left(leftOf(m_loginBtn))
        .right(rightOf(m_loginBtn))
        .top(bottomOf(m_loginBtn) + Theme::rowSpacing);
    layout->place(m_brandimgView)
        .size({45, 45})
        .bottom(topOf(m_userTextField) - 40)
        .right(centerXOf(root) - 30);
    layout->place(m_brandTitleLbl).left(rightOf(m_brandimgView) + 20).centerY(centerYOf(m_brandimgView));
    layout->place(m_cooperationLbl)
        .centerX(centerXOf(root))
        .bottom(topOf(m_brandimgView) - Theme::rowSpacing);
    layout->place(m_cooperationLeftLine)
        .height(Theme::separatorHeight)
        .left(leftOf(m_userTextField))
        .right(leftOf(m_cooperationLbl) - 10)
        .centerY(centerYOf(m_cooperationLbl));
    layout->place(m_cooperationRightLine)
        .height(heightOf(m_cooperationLeftLine))
        .left(rightOf(m_cooperationLbl) + 10)
        .right(rightOf(m_userTextField))
        .centerY(centerYOf(m_cooperationLeftLine));
    layout->place(m_logoimgView).centerX(centerXOf(root)).bottom(topOf(m_cooperationLbl) - 40);
}

void LoginController::rememberBtnClicked() {
    // A click does not toggle this button by itself, so the flip is done here. setChecked also
    // emits toggled, which stores the same value through the connection made in makeButtons.
    m_rememberBtn->setChecked(!m_rememberBtn->isChecked());
    RememberedLogin::setOn(m_rememberBtn->isChecked());
}

void LoginController::serviceClicked() {
    ScreenActions::openChat(this);
}

void LoginController::forgetBtnClicked() {
    present(new ForgetPwdSelectController(), true);
}

void LoginController::pushRegister() {
    ScreenActions::push(this, new RegisterController());
}

void LoginController::logIn(SubmitGuard::Hold hold) {
    // The credentials are captured when the request is sent and carried to the completion. What
    // gets stored is what was sent, even if the fields change while the request runs.
    const Credentials sent{m_userTextField->text(), m_pwdTextField->text()};
    LoginBodyViewModel &model = bodyViewModel();
    model.parameters = {{QStringLiteral("username"), sent.userName},
                        {QStringLiteral("password"), sent.password}};
    ScreenActions::runRequest(
        this, model, QStringLiteral("登录中..."),
        [this, sent](const RequestOutcome &outcome) { didLogin(outcome, sent); }, std::move(hold));
}

void LoginController::didLogin(const RequestOutcome &outcome, const Credentials &sent) {
    if (!outcome.isSuccess())
        return;
    // This runs only on success, so a failed login leaves the stored login as it was.
    RememberedLogin::storeAfterLogin(sent.userName, sent.password);
    ScreenActions::pop(this);
}
