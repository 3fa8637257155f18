#include "RegisterController.h"

#include "RegisterBaseTipsContainer.h"
#include "RegisterTextField.h"
#include "RegisterTipsView.h"
#include "RegisterUserTipsContainer.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/ProgressHUD.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "member/viewmodel/RegisterCreateViewModel.h"
#include "member/viewmodel/RegisterPlayerExistViewModel.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "member/viewmodel/RegisterVerCodeViewModel.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;
using Field = RegisterFieldRules::Field;

namespace {
constexpr qreal margin = 10;
constexpr qreal gap = margin * 0.5;
constexpr qreal fieldHeight = 60;
constexpr Field formOrder[] = {Field::UserName, Field::Password, Field::Confirmation,
                               Field::RealName, Field::Phone,    Field::Code};

QTextCharFormat foreground(const QColor &color, bool underlined = false) {
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontUnderline(underlined);
    return format;
}

std::shared_ptr<CustomAttributeAction> span(const QString &title, const QTextCharFormat &look,
                                            CustomAttributeAction::Handler handler = {}) {
    return std::make_shared<CustomAttributeAction>(title, look, Theme::clear(), std::move(handler));
}

CustomAttributeView *attributeView(const char *objectName, QWidget *parent) {
    auto *view = new CustomAttributeView(parent);
    view->setObjectName(QString::fromLatin1(objectName));
    view->setFont(Theme::systemFont(12.5));
    view->setTextAlignment(Qt::AlignHCenter);
    return view;
}

template <typename Model> Model &lazily(std::shared_ptr<Model> &model) {
    if (!model)
        model = std::make_shared<Model>();
    return *model;
}

void showFailureToast(const QString &text) {
    if (ProgressHUD *toast = ProgressHUD::show(text, QStringLiteral("ProgressFailure")))
        toast->hideAfter(2.0);
}
} // namespace

RegisterController::RegisterController(QObject *parent) : BaseViewController(parent) {}

RegisterController::~RegisterController() = default;

kit::ScrollView *RegisterController::scrollView() {
    loadViewIfNeeded();
    return m_scrollView;
}
RegisterTextField *RegisterController::textField(Field field) {
    loadViewIfNeeded();
    return row(field).field;
}
RegisterBaseTipsContainer *RegisterController::tipsContainer(Field field) {
    loadViewIfNeeded();
    return row(field).tips;
}
RegisterUserTipsContainer *RegisterController::userTipsContainer() {
    return static_cast<RegisterUserTipsContainer *>(tipsContainer(Field::UserName));
}
QLabel *RegisterController::realNameLbl() {
    loadViewIfNeeded();
    return m_realNameLbl;
}
CustomAttributeView *RegisterController::termsPrivacyView() {
    loadViewIfNeeded();
    return m_termsPrivacyView;
}
CustomAttributeView *RegisterController::userLoginView() {
    loadViewIfNeeded();
    return m_userLoginView;
}
QPushButton *RegisterController::registerBtn() {
    loadViewIfNeeded();
    return m_registerBtn;
}

RegisterSettingsViewModel &RegisterController::settingsViewModel() {
    return lazily(m_settingsViewModel);
}
RegisterVerCodeViewModel &RegisterController::verCodeViewModel() {
    return lazily(m_verCodeViewModel);
}
RegisterCreateViewModel &RegisterController::createViewModel() {
    return lazily(m_createViewModel);
}
RegisterPlayerExistViewModel &RegisterController::playerExistViewModel() {
    return lazily(m_playerExistViewModel);
}

void RegisterController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_scrollView = new kit::ScrollView(view());
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    setScrollBackgroundColor(m_scrollView, Theme::appBackgroundColor());
    kit::AnchorLayout::of(view())->place(m_scrollView).edges(view());
    // The rules arrive once; until then no field that they govern can be fit.
    settingsViewModel().request(true, this, [](const RequestOutcome &) {});
    setTitle(QStringLiteral("注册"));
    addChatBarItem(this, [this] { serviceClicked(); });
    makeRows();
    makeLines();
    placeViews();
    updateContentSize();
}

void RegisterController::makeRows() {
    makeRow(Field::UserName, "userTextField", QStringLiteral("用户名"), QStringLiteral("请输入您的用户名"));
    makeRow(Field::Password, "pwdTextField", QStringLiteral("输入密码"), QStringLiteral("请输入您的密码"));
    makeRow(Field::Confirmation, "confirmPwdTextField", QStringLiteral("确认密码"),
            QStringLiteral("请再次输入您的密码"));
    m_realNameLbl =
        ThemeControls::label(QStringLiteral("请输入与银行账户姓名一致的真实姓名。否则业务将无法处理"),
                             Theme::systemFont(15), Theme::black(), nullptr);
    m_realNameLbl->setObjectName(QStringLiteral("realNameLbl"));
    m_realNameLbl->setWordWrap(true);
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
    QWidget *content = m_scrollView->contentView();
    auto *textField = new RegisterTextField(content);
    textField->setObjectName(QString::fromLatin1(objectName));
    textField->setPlaceholder(placeholder);
    textField->setLeftText(title); // named by its title when it has one
    textField->setCustomDelegate(this);
    textField->editingChangedHandler = [this, field](const QString &text) { checkField(field, text); };

    if (field == Field::RealName)
        m_realNameLbl->setParent(content);
    const RegisterFieldRules::Tips tips = RegisterFieldRules::tips(field);
    RegisterBaseTipsContainer *container =
        field == Field::UserName ? new RegisterUserTipsContainer(tips.chars, tips.length, content)
                                 : new RegisterBaseTipsContainer(tips.chars, tips.length, content);
    container->setObjectName(QString::fromLatin1(objectName)
                                 .replace(QStringLiteral("TextField"), QStringLiteral("TipsContainer")));
    row(field) = {textField, container};
}

void RegisterController::makeLines() {
    QWidget *content = m_scrollView->contentView();
    m_termsPrivacyView = attributeView("termsPrivacyView", content);
    const QTextCharFormat plain = foreground(Theme::lightGray());
    // The terms and the privacy policy have no address in the app: they are shown, not links.
    const QTextCharFormat marked = foreground(Theme::themeColor(), true);
    m_termsPrivacyView->addAction(span(QStringLiteral("确认注册，即表示您同意并遵守Quenlo "), plain));
    m_termsPrivacyView->addAction(span(QStringLiteral("用户条款"), marked));
    m_termsPrivacyView->addAction(span(QStringLiteral(" 和 "), plain));
    m_termsPrivacyView->addAction(span(QStringLiteral("隐私政策"), marked));

    m_registerBtn = new QPushButton(QStringLiteral("立即注册"), content);
    m_registerBtn->setFont(Theme::systemFont(15));
    ThemeControls::styleUserButton(m_registerBtn, 15);
    m_registerBtn->setObjectName(QStringLiteral("registerBtn"));
    m_registerBtn->setEnabled(false);
    connect(m_registerBtn, &QPushButton::clicked, this, &RegisterController::registerBtnClicked);

    m_userLoginView = attributeView("userLoginView", content);
    m_userLoginView->addAction(span(QStringLiteral("已有账号，马上"), QTextCharFormat()));
    m_userLoginView->addAction(span(QStringLiteral("登录"), foreground(Theme::orange()), [this](auto *) {
        if (kit::NavigationController *navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    }));
}

// The placement table of the form, top to bottom, in the scroll view's content.
void RegisterController::placeViews() {
    QWidget *content = m_scrollView->contentView();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    const QWidget *above = nullptr;
    for (Field field : formOrder) {
        const Row &current = row(field);
        // The screen starts below the navigation bar, so the form starts at the top of its content.
        const kit::AnchorTarget top = above ? bottomOf(above) + gap : topOf(content) + margin;
        layout->place(current.field)
            .left(leftOf(content) + 15)
            .right(rightOf(content) - 15)
            .height(fieldHeight)
            .top(top);
        above = current.field;
        if (field == Field::RealName) {
            layout->place(m_realNameLbl)
                .left(leftOf(current.field))
                .right(rightOf(current.field))
                .top(bottomOf(current.field) + margin);
            above = m_realNameLbl;
        }
        layout->place(current.tips)
            .left(leftOf(current.field))
            .right(rightOf(current.field))
            .top(bottomOf(above) + gap)
            .height(0);
        above = current.tips;
    }
    layout->place(m_termsPrivacyView)
        .left(leftOf(row(Field::UserName).field))
        .right(rightOf(row(Field::UserName).field))
        .top(bottomOf(above) + gap);
    layout->place(m_registerBtn)
        .size({245, 45})
        .centerX(centerXOf(content))
        .top(bottomOf(m_termsPrivacyView) + 25);
    layout->place(m_userLoginView)
        .left(leftOf(m_registerBtn))
        .right(rightOf(m_registerBtn))
        .top(bottomOf(m_registerBtn) + 15);
}

void RegisterController::checkField(Field field, const QString &text) {
    const RegisterFieldRules::Judgement judged = RegisterFieldRules::judge(
        field, settingsViewModel().modelData, text, row(Field::Password).field->text());
    RegisterBaseTipsContainer *tips = row(field).tips;
    tips->setCharsFit(judged.charsFit);
    tips->setLengthFit(judged.lengthFit);
    setTipsHeight(field, judged);
    updateContentSize();
    if (field == Field::UserName)
        return checkUserName(text, judged);
    row(field).field->isFit = judged.bothFit() && (field != Field::Code || m_isCodeSuccess);
    updateRegisterBtn();
}

// One row per failed rule; the user name always keeps one row, which is the existence row when both pass.
void RegisterController::setTipsHeight(Field field, const RegisterFieldRules::Judgement &judged) {
    const int failed = int(!judged.charsFit) + int(!judged.lengthFit);
    const int rows = field == Field::UserName ? qMax(1, failed) : failed;
    kit::AnchorLayout::of(m_scrollView->contentView())
        ->setConstant(row(field).tips, kit::Edge::Height, rows * RegisterBaseTipsContainer::rowHeight);
}

void RegisterController::checkUserName(const QString &text, const RegisterFieldRules::Judgement &judged) {
    if (!judged.bothFit()) {
        row(Field::UserName).field->isFit = false;
        return updateRegisterBtn();
    }
    // Until the answer the field keeps its fitness; the platform judges the name again at registration.
    WaitOverlay overlay = ProgressHUD::showWaitOverlay(QStringLiteral("请稍后..."));
    RegisterPlayerExistViewModel &model = playerExistViewModel();
    model.username = text;
    model.request(true, this, std::move(overlay),
                  [this, text](const RequestOutcome &outcome) { didCheckUserName(outcome, text); });
}

void RegisterController::didCheckUserName(const RequestOutcome &outcome, const QString &sentName) {
    RegisterTextField *field = row(Field::UserName).field;
    // Checks overlap while the member types on: an answer about a name the field no longer holds is old.
    if (field->text() != sentName || outcome.isSilent())
        return;
    const RequestOutcome::Failure *failure = outcome.failure();
    const bool refused = failure && failure->source == RequestOutcome::FailureSource::Server;
    if (outcome.isSuccess() || refused) {
        // The platform answers "taken" as a success and "free" as a refusal.
        userTipsContainer()->setUsed(outcome.isSuccess());
        field->isFit = refused;
    } else {
        // No answer is not "free": the name stays unfit and nothing is claimed about it.
        userTipsContainer()->fillView()->hide();
        field->isFit = false;
    }
    updateRegisterBtn();
}

void RegisterController::updateRegisterBtn() {
    bool allFit = true;
    for (const Row &current : m_rows)
        allFit = allFit && current.field->isFit;
    m_registerBtn->setEnabled(allFit);
}

void RegisterController::didBeginEditing(QLineEdit *textField) {
    m_clickedTextField = textField;
    showFieldInView(textField);
}

// Where the phone's keyboard would push the form up, the scroll view brings the focused field into sight.
void RegisterController::showFieldInView(QWidget *field) {
    const qreal top = field->geometry().top() - margin;
    const qreal bottom = field->geometry().bottom() + margin;
    const qreal offset = m_scrollView->contentOffset().y();
    const qreal visible = m_scrollView->viewport()->height();
    if (top < offset)
        m_scrollView->setContentOffset(QPointF(0, top));
    else if (bottom > offset + visible)
        m_scrollView->setContentOffset(QPointF(0, bottom - visible));
}

void RegisterController::leftBtnClicked(QPushButton *btn) {
    if (!row(Field::Phone).field->isFit)
        return showFailureToast(QStringLiteral("电话号码不符合规范"));
    btn->setEnabled(false);
    m_isCodeSuccess = false;
    WaitOverlay overlay = ProgressHUD::showWaitOverlay(QStringLiteral("获取验证码...."));
    RegisterVerCodeViewModel &model = verCodeViewModel();
    model.parameters = {{QStringLiteral("contactNumber"), row(Field::Phone).field->text()}};
    model.request(true, this, std::move(overlay),
                  [this](const RequestOutcome &outcome) { didSendCode(outcome); });
}

void RegisterController::didSendCode(const RequestOutcome &outcome) {
    // Usable again after every answer, a silent one too, so that no reply can lock it for good. The code
    // field is judged again at its next edit.
    if (QPushButton *button = row(Field::Code).field->leftBtn())
        button->setEnabled(true);
    m_isCodeSuccess = outcome.isSuccess();
}

void RegisterController::registerBtnClicked() {
    const auto text = [this](Field field) { return row(field).field->text(); };
    WaitOverlay overlay = ProgressHUD::showWaitOverlay(QStringLiteral("注册中，请稍后..."));
    RegisterCreateViewModel &model = createViewModel();
    model.parameters = {{QStringLiteral("contactNumber"), text(Field::Phone)},
                        {QStringLiteral("verify_code"), text(Field::Code)},
                        {QStringLiteral("tuid"), verCodeViewModel().modelData},
                        {QStringLiteral("username"), text(Field::UserName)},
                        {QStringLiteral("password"), text(Field::Password)},
                        {QStringLiteral("cpassword"), text(Field::Confirmation)},
                        {QStringLiteral("firstName"), text(Field::RealName)},
                        {QStringLiteral("terms"), QStringLiteral("1")}};
    model.request(true, this, std::move(overlay),
                  [this](const RequestOutcome &outcome) { didRegister(outcome); });
}

void RegisterController::didRegister(const RequestOutcome &outcome) {
    if (!outcome.isSuccess())
        return;
    if (kit::NavigationController *navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void RegisterController::updateContentSize() {
    const qreal bottom = m_userLoginView->geometry().bottom() + 1;
    m_scrollView->setContentSize(QSizeF(screenWidth(), bottom + (tabBarHeight() - 49) + margin));
}

void RegisterController::serviceClicked() {
    pushChatPage(this);
}
