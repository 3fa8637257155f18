#include "LoginController.h"

#include "ForgetPwdSelectController.h"
#include "LoginTextField.h"
#include "RegisterController.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/ProgressHUD.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ThemeControls.h"
#include "member/viewmodel/LoginBodyViewModel.h"
#include "platform/core/SecureStore.h"
#include "platform/core/Settings.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcLogin, "tavrix.member.login")

using namespace kit::anchors;

const QString LoginController::isRememberKey = QStringLiteral("isRememberKey");
const QString LoginController::nameKey = QStringLiteral("nameKey");
const QString LoginController::pwdKey = QStringLiteral("pwdKey");

namespace {
// The root view: the backdrop image stretched over the whole screen. Only the image's drawn part is
// stretched, so that a themed artwork with a transparent rim still covers every edge.
class BackdropView : public QWidget {
public:
    explicit BackdropView(const QString &imageName) {
        const QImage image = kit::Images::pixmap(imageName, QSize(64, 64)).toImage();
        m_image = image.copy(drawnRect(image));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_image);
    }

private:
    static QRect drawnRect(const QImage &image) {
        QRect drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    drawn |= QRect(x, y, 1, 1);
        return drawn;
    }

    QImage m_image;
};

// A button whose selected state changes only when its owner says so, as on the phone (a click does not
// toggle it by itself).
class SelectableButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void nextCheckState() override {}
};

QLabel *imageView(const QString &imageName, const QSize &size, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(imageName);
    label->setPixmap(kit::Images::pixmap(imageName, size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *whiteLabel(const QString &text, QWidget *parent) {
    return ThemeControls::label(text, Theme::systemFont(13), Theme::white(), parent);
}

QTextCharFormat foreground(const QColor &color) {
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

// A part of the screen, read after the view (which builds every part) has loaded.
template <typename Part> Part *loadedPart(kit::ViewController *screen, Part *const &part) {
    screen->loadViewIfNeeded();
    return part;
}

std::optional<QString> rememberedPassword() {
    const std::optional<QByteArray> stored = kit::SecureStore::shared().read(LoginController::pwdKey);
    return stored ? std::optional<QString>(QString::fromUtf8(*stored)) : std::nullopt;
}

// Stores or clears the remembered name and password after a successful login. A secret store that refuses
// does not stop the login; the log names the failure, never the secret.
void rememberLogin(const LoginController::Credentials &sent) {
    const bool remember = kit::Settings::boolValue(LoginController::isRememberKey);
    kit::Settings::setValue(LoginController::nameKey, remember ? sent.userName : QString());
    kit::SecureStore &store = kit::SecureStore::shared();
    const bool stored = remember ? store.write(LoginController::pwdKey, sent.password.toUtf8())
                                 : store.remove(LoginController::pwdKey);
    if (!stored)
        qCWarning(lcLogin) << "The remembered password could not be" << (remember ? "stored" : "deleted");
}
} // namespace

LoginController::LoginController(QObject *parent) : BaseViewController(parent) {}

LoginController::~LoginController() = default;

LoginTextField *LoginController::pwdTextField() {
    return loadedPart(this, m_pwdTextField);
}
LoginTextField *LoginController::userTextField() {
    return loadedPart(this, m_userTextField);
}
QPushButton *LoginController::rememberBtn() {
    return loadedPart(this, m_rememberBtn);
}
QPushButton *LoginController::forgetBtn() {
    return loadedPart(this, m_forgetBtn);
}
QPushButton *LoginController::loginBtn() {
    return loadedPart(this, m_loginBtn);
}
CustomAttributeView *LoginController::registerView() {
    return loadedPart(this, m_registerView);
}
QLabel *LoginController::brandimgView() {
    return loadedPart(this, m_brandimgView);
}
QLabel *LoginController::brandTitleLbl() {
    return loadedPart(this, m_brandTitleLbl);
}
QLabel *LoginController::cooperationLbl() {
    return loadedPart(this, m_cooperationLbl);
}
QWidget *LoginController::cooperationLeftLine() {
    return loadedPart(this, m_cooperationLeftLine);
}
QWidget *LoginController::cooperationRightLine() {
    return loadedPart(this, m_cooperationRightLine);
}
QLabel *LoginController::logoimgView() {
    return loadedPart(this, m_logoimgView);
}

LoginBodyViewModel &LoginController::bodyViewModel() {
    if (!m_bodyViewModel)
        m_bodyViewModel = std::make_shared<LoginBodyViewModel>();
    return *m_bodyViewModel;
}

void LoginController::loadView() {
    auto *backdrop = new BackdropView(QStringLiteral("MineLoginBack"));
    backdrop->setObjectName(QStringLiteral("loginView"));
    setView(backdrop);
}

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
    // Return in the password field is the keyboard's go key: it logs in, as the login button does.
    connect(m_pwdTextField, &QLineEdit::returnPressed, this, &LoginController::loginBtnClicked);
}

void LoginController::fillRememberedFields() {
    if (!kit::Settings::boolValue(isRememberKey))
        return;
    m_pwdTextField->setText(rememberedPassword().value_or(QString()));
    m_userTextField->setText(kit::Settings::stringValue(nameKey));
}

void LoginController::makeButtons() {
    auto *remember = new SelectableButton(QStringLiteral("  记住密码"), view());
    remember->setObjectName(QStringLiteral("rememberBtn"));
    ThemeControls::styleBareButton(remember, Theme::systemFont(13), Theme::white());
    QIcon rememberIcon;
    rememberIcon.addPixmap(kit::Images::pixmap(QStringLiteral("MineLoginRememberPwd"), QSize(16, 16)),
                           QIcon::Normal, QIcon::Off);
    rememberIcon.addPixmap(kit::Images::pixmap(QStringLiteral("MineLoginRememberPwdSelected"), QSize(16, 16)),
                           QIcon::Normal, QIcon::On);
    remember->setIcon(rememberIcon);
    remember->setCheckable(true);
    remember->setChecked(kit::Settings::boolValue(isRememberKey));
    remember->setAccessibleName(QStringLiteral("记住密码"));
    connect(remember, &QPushButton::clicked, this, &LoginController::rememberBtnClicked);
    // A screen reader's "Toggle" flips the mark without a click: it is stored all the same.
    connect(remember, &QPushButton::toggled, this,
            [](bool remembered) { kit::Settings::setValue(isRememberKey, remembered); });
    m_rememberBtn = remember;

    m_forgetBtn = new QPushButton(QStringLiteral("忘记密码?"), view());
    m_forgetBtn->setObjectName(QStringLiteral("forgetBtn"));
    ThemeControls::styleBareButton(m_forgetBtn, Theme::systemFont(13), Theme::white());
    connect(m_forgetBtn, &QPushButton::clicked, this, &LoginController::forgetBtnClicked);

    m_loginBtn =
        ThemeControls::orangeButton(QStringLiteral("立即登录"), 15, LoginTextField::cornerRadius, view());
    m_loginBtn->setObjectName(QStringLiteral("loginBtn"));
    connect(m_loginBtn, &QPushButton::clicked, this, &LoginController::loginBtnClicked);
}

void LoginController::makeRegisterView() {
    m_registerView = new CustomAttributeView(view());
    m_registerView->setObjectName(QStringLiteral("registerView"));
    m_registerView->setFont(Theme::systemFont(13));
    m_registerView->setTextAlignment(Qt::AlignHCenter);
    m_registerView->addAction(std::make_shared<CustomAttributeAction>(
        QStringLiteral("还没账号?  "), foreground(Theme::lightGray()), Theme::clear()));
    m_registerView->addAction(std::make_shared<CustomAttributeAction>(
        QStringLiteral("免费注册!"), foreground(Theme::orange()), Theme::clear(),
        [this](CustomAttributeAction *) { pushRegister(); }));
}

void LoginController::makeBrand() {
    m_brandimgView = imageView(QStringLiteral("MineLoginBrand"), QSize(45, 45), view());
    m_brandTitleLbl = whiteLabel(QStringLiteral("北城联合足球俱乐部\n亚洲区官方赞助商"), view());
    m_cooperationLbl = whiteLabel(QStringLiteral("官方合作伙伴"), view());
    m_cooperationLeftLine = ThemeControls::separator(view(), Theme::whiteAlpha(0.5));
    m_cooperationRightLine =
        ThemeControls::separator(view(), kit::ViewStyle::backgroundColor(m_cooperationLeftLine));
    m_logoimgView = imageView(QStringLiteral("MineLoginLogo"), QSize(64, 64), view());
}

// The placement table of the screen: the password field in the middle, the rest hanging off it.
void LoginController::placeViews() {
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_pwdTextField).height(Theme::loginFieldHeight).left(leftOf(root) + 50).center(root);
    layout->place(m_userTextField)
        .height(heightOf(m_pwdTextField))
        .left(leftOf(m_pwdTextField))
        .centerX(centerXOf(m_pwdTextField))
        .bottom(topOf(m_pwdTextField) - 10);
    layout->place(m_rememberBtn).left(leftOf(m_pwdTextField) + 15).top(bottomOf(m_pwdTextField) + 10);
    layout->place(m_forgetBtn).right(rightOf(m_pwdTextField) - 15).top(topOf(m_rememberBtn));
    layout->place(m_loginBtn)
        .left(leftOf(m_pwdTextField))
        .right(rightOf(m_pwdTextField))
        .height(heightOf(m_pwdTextField))
        .top(bottomOf(m_forgetBtn) + 70);
    layout->place(m_registerView)
        .left(leftOf(m_loginBtn))
        .right(rightOf(m_loginBtn))
        .top(bottomOf(m_loginBtn) + 15);
    layout->place(m_brandimgView)
        .size({45, 45})
        .bottom(topOf(m_userTextField) - 40)
        .right(centerXOf(root) - 30);
    layout->place(m_brandTitleLbl).left(rightOf(m_brandimgView) + 20).centerY(centerYOf(m_brandimgView));
    layout->place(m_cooperationLbl).centerX(centerXOf(root)).bottom(topOf(m_brandimgView) - 15);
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
    m_rememberBtn->setChecked(!m_rememberBtn->isChecked());
    kit::Settings::setValue(isRememberKey, m_rememberBtn->isChecked());
}

void LoginController::serviceClicked() {
    pushChatPage(this);
}

void LoginController::forgetBtnClicked() {
    present(new ForgetPwdSelectController(), true);
}

void LoginController::pushRegister() {
    if (kit::NavigationController *navigation = navigationController())
        navigation->pushViewController(new RegisterController(), true);
}

void LoginController::loginBtnClicked() {
    const Credentials sent{m_userTextField->text(), m_pwdTextField->text()};
    WaitOverlay overlay = ProgressHUD::showWaitOverlay(QStringLiteral("登录中..."));
    LoginBodyViewModel &model = bodyViewModel();
    model.parameters = {{QStringLiteral("username"), sent.userName},
                        {QStringLiteral("password"), sent.password}};
    model.request(true, this, std::move(overlay),
                  [this, sent](const RequestOutcome &outcome) { didLogin(outcome, sent); });
}

void LoginController::didLogin(const RequestOutcome &outcome, const Credentials &sent) {
    if (!outcome.isSuccess())
        return;
    rememberLogin(sent);
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
