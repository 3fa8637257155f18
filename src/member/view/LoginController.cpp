#include "LoginController.h"

#include "ForgetPwdSelectController.h"
#include "LoginTextField.h"
#include "RegisterController.h"
#include "app/network/AppAddresses.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/ProgressHUD.h"
#include "app/view/ScreenExtension.h"
#include "member/viewmodel/LoginBodyViewModel.h"
#include "platform/core/SecureStore.h"
#include "platform/core/Settings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewStyle.h"

#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcLogin, "tavrix.member.login")

const QString LoginController::isRememberKey = QStringLiteral("isRememberKey");
const QString LoginController::nameKey = QStringLiteral("nameKey");
const QString LoginController::pwdKey = QStringLiteral("pwdKey");

namespace {
const QColor orange(255, 127, 0);
const QColor lightGray(170, 170, 170);

QFont systemFont(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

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

// Title and image without a box of their own, like the phone's custom buttons.
void styleBareButton(QPushButton *button, int fontPixels) {
    button->setFlat(true);
    button->setFont(systemFont(fontPixels));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: transparent; border: none; }"));
}

QLabel *imageView(const QString &imageName, const QSize &size, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(imageName);
    label->setPixmap(kit::Images::pixmap(imageName, size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *whiteLabel(const QString &text, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(systemFont(13));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

QWidget *lineView(const QColor &color, QWidget *parent) {
    auto *line = new QWidget(parent);
    kit::ViewStyle::setBackgroundColor(line, color);
    return line;
}

QTextCharFormat foreground(const QColor &color) {
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

QRect naturalRect(const QWidget *widget) {
    return {QPoint(), widget->sizeHint()};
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
    addServiceItem();
    setAssociatedBool(kIsClearNavigationBarColor, true);
    makeFields();
    makeButtons();
    makeRegisterView();
    makeBrand();
    viewDidLayoutSubviews();
}

void LoginController::addServiceItem() {
    auto *item = new kit::BarButtonItem(kit::Images::icon(QStringLiteral("tabBarServiceSelected")),
                                        [this] { serviceClicked(); });
    item->setAccessibleName(QStringLiteral("客服"));
    navigationItem()->setRightBarButtonItem(item);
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
    styleBareButton(remember, 13);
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
    styleBareButton(m_forgetBtn, 13);
    connect(m_forgetBtn, &QPushButton::clicked, this, &LoginController::forgetBtnClicked);

    m_loginBtn = new QPushButton(QStringLiteral("立即登录"), view());
    m_loginBtn->setObjectName(QStringLiteral("loginBtn"));
    m_loginBtn->setFont(systemFont(15));
    m_loginBtn->setCursor(Qt::PointingHandCursor);
    m_loginBtn->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; "
                                             "border-radius: %2px; }")
                                  .arg(orange.name())
                                  .arg(LoginTextField::cornerRadius));
    connect(m_loginBtn, &QPushButton::clicked, this, &LoginController::loginBtnClicked);
}

void LoginController::makeRegisterView() {
    m_registerView = new CustomAttributeView(view());
    m_registerView->setObjectName(QStringLiteral("registerView"));
    m_registerView->setFont(systemFont(13));
    m_registerView->setTextAlignment(Qt::AlignHCenter);
    m_registerView->addAction(std::make_shared<CustomAttributeAction>(
        QStringLiteral("还没账号?  "), foreground(lightGray), Qt::transparent));
    m_registerView->addAction(std::make_shared<CustomAttributeAction>(
        QStringLiteral("免费注册!"), foreground(orange), Qt::transparent,
        [this](CustomAttributeAction *) { pushRegister(); }));
}

void LoginController::makeBrand() {
    m_brandimgView = imageView(QStringLiteral("MineLoginBrand"), QSize(45, 45), view());
    m_brandTitleLbl = whiteLabel(QStringLiteral("北城联合足球俱乐部\n亚洲区官方赞助商"), view());
    m_cooperationLbl = whiteLabel(QStringLiteral("官方合作伙伴"), view());
    m_cooperationLeftLine = lineView(QColor(255, 255, 255, 128), view());
    m_cooperationRightLine = lineView(kit::ViewStyle::backgroundColor(m_cooperationLeftLine), view());
    m_logoimgView = imageView(QStringLiteral("MineLoginLogo"), QSize(64, 64), view());
}

void LoginController::viewDidLayoutSubviews() {
    if (!m_logoimgView)
        return; // still being built
    layoutFields();
    layoutBrand();
}

void LoginController::layoutFields() {
    const QSize bounds = view()->size();
    const int fieldWidth = bounds.width() - 2 * 50;
    const QRect pwd(50, (bounds.height() - 50) / 2, fieldWidth, 50);
    m_pwdTextField->setGeometry(pwd);
    m_userTextField->setGeometry(pwd.translated(0, -(10 + pwd.height())));

    QRect remember = naturalRect(m_rememberBtn);
    remember.moveTopLeft({pwd.x() + 15, pwd.y() + pwd.height() + 10});
    m_rememberBtn->setGeometry(remember);
    QRect forget = naturalRect(m_forgetBtn);
    forget.moveTopLeft({pwd.x() + pwd.width() - 15 - forget.width(), remember.y()});
    m_forgetBtn->setGeometry(forget);

    const QRect login(pwd.x(), forget.y() + forget.height() + 70, pwd.width(), pwd.height());
    m_loginBtn->setGeometry(login);
    m_registerView->setGeometry(login.x(), login.y() + login.height() + 15, login.width(),
                                m_registerView->height()); // the view keeps its height to its text
}

void LoginController::layoutBrand() {
    const QSize bounds = view()->size();
    const QRect user = m_userTextField->geometry();
    const QRect brand(bounds.width() / 2 - 30 - 45, user.y() - 40 - 45, 45, 45);
    m_brandimgView->setGeometry(brand);

    QRect title = naturalRect(m_brandTitleLbl);
    title.moveTopLeft({brand.x() + brand.width() + 20, brand.center().y() - title.height() / 2});
    m_brandTitleLbl->setGeometry(title);

    QRect cooperation = naturalRect(m_cooperationLbl);
    cooperation.moveTopLeft(
        {(bounds.width() - cooperation.width()) / 2, brand.y() - 15 - cooperation.height()});
    m_cooperationLbl->setGeometry(cooperation);
    const int lineY = cooperation.center().y();
    m_cooperationLeftLine->setGeometry(user.x(), lineY, cooperation.x() - 10 - user.x(), 1);
    const int rightStart = cooperation.x() + cooperation.width() + 10;
    m_cooperationRightLine->setGeometry(rightStart, lineY, user.x() + user.width() - rightStart, 1);

    QRect logo = naturalRect(m_logoimgView);
    logo.moveTopLeft({(bounds.width() - logo.width()) / 2, cooperation.y() - 40 - logo.height()});
    m_logoimgView->setGeometry(logo);
}

void LoginController::rememberBtnClicked() {
    m_rememberBtn->setChecked(!m_rememberBtn->isChecked());
    kit::Settings::setValue(isRememberKey, m_rememberBtn->isChecked());
}

void LoginController::serviceClicked() {
    auto *chat = new FullScreenWebController();
    chat->setUrlStr(chatPageURL());
    if (kit::NavigationController *navigation = navigationController())
        navigation->pushViewController(chat, true);
    else
        chat->deleteLater();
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
