/*
 * Presents the recovery route chooser over the current screen, on a dimmed background. It shows a
 * white box with a title bar, a message, an SMS button and a mail button, plus a close cross above
 * the box. Either route button dismisses the chooser and pushes the code step, with its route set,
 * onto the selected tab's navigation stack. The close cross only dismisses. The view loads in the
 * constructor, so the accessors return built widgets from the start.
 */
#include "ForgetPwdSelectController.h"

#include "ForgetPwdVerCodeController.h"
#include "app/view/ScreenActions.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

ForgetPwdSelectController::ForgetPwdSelectController(QObject *parent) : BaseViewController(parent) {
    // Presented over the current context, so the screen beneath stays visible through the 0.6
    // dimming.
    setModalPresentationStyle(kit::ModalPresentationStyle::OverCurrentContext);
    // Loads the view now, so the background colour can be set on it.
    loadViewIfNeeded();
    kit::ViewStyle::setBackgroundColor(view(), Theme::dimming(0.6));
}

QWidget *ForgetPwdSelectController::container() {
    loadViewIfNeeded();
    return m_container;
}
QLabel *ForgetPwdSelectController::titleLbl() {
    loadViewIfNeeded();
    return m_titleLbl;
}
QLabel *ForgetPwdSelectController::messageLbl() {
    loadViewIfNeeded();
    return m_messageLbl;
}
QPushButton *ForgetPwdSelectController::smsBtn() {
    loadViewIfNeeded();
    return m_smsBtn;
}
QPushButton *ForgetPwdSelectController::mailBtn() {
    loadViewIfNeeded();
    return m_mailBtn;
}
QPushButton *ForgetPwdSelectController::closeBtn() {
    loadViewIfNeeded();
    return m_closeBtn;
}

void ForgetPwdSelectController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_container = new QWidget(view());
    m_container->setObjectName(QStringLiteral("container"));
    ThemeControls::styleRoundedBox(m_container, Theme::white(), Theme::boxCornerRadius);

    // The title label belongs to the box, so it moves with the box.
    m_titleLbl = ThemeControls::label(QStringLiteral("忘记密码?"), Theme::font(Theme::TextStyle::Callout),
                                      Theme::white(), m_container);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setAlignment(Qt::AlignCenter);
    // The title bar uses the theme colour behind white text, with the same corner radius as the
    // box.
    ThemeControls::styleTitleBar(m_titleLbl, Theme::themeColor(), Theme::white(), Theme::boxCornerRadius);
    m_messageLbl =
        ThemeControls::label(QStringLiteral("请通过短信或者邮箱来找回您的密码哦！"),
                             Theme::font(Theme::TextStyle::Caption), Theme::lightGray(), m_container);
    m_messageLbl->setObjectName(QStringLiteral("messageLbl"));
    m_messageLbl->setAlignment(Qt::AlignCenter);
    // The leading spaces in the titles keep the text apart from the icon.
    m_smsBtn = makeActionButton("smsBtn", QStringLiteral("  通过短信找回密码"));
    m_mailBtn = makeActionButton("mailBtn", QStringLiteral("  通过邮箱找回密码"));

    // The way out of the chooser, so that it never traps the member.
    m_closeBtn = new QPushButton(view());
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));
    m_closeBtn->setIcon(kit::Images::icon(QStringLiteral("MineLoginForgetPwdClose")));
    m_closeBtn->setIconSize(QSize(24, 24));
    ThemeControls::styleImageButton(m_closeBtn);
    connect(m_closeBtn, &QPushButton::clicked, this, &ForgetPwdSelectController::closeBtnClicked);
    placeViews();
}

QPushButton *ForgetPwdSelectController::makeActionButton(const char *objectName, const QString &title) {
    auto *button = new QPushButton(title, m_container);
    button->setObjectName(QString::fromLatin1(objectName));
    // Trimmed, so the accessible name leaves out the spacing that only serves the icon.
    button->setAccessibleName(title.trimmed());
    styleActionButton(button);
    return button;
}

void ForgetPwdSelectController::styleActionButton(QPushButton *btn) {
    btn->setIcon(kit::Images::icon(QStringLiteral("MineLoginForgetPwdPlus")));
    btn->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::styleFilledButton(btn, Theme::themeColor(), Theme::white(), 17);
    // Both route buttons share one handler, and the pressed button's pointer tells which route was
    // chosen.
    connect(btn, &QPushButton::clicked, this, [this, btn] { resetPwdWithBtn(btn); });
}

// The placement table of the chooser: the box in the middle, the close cross hanging above its right end.
void ForgetPwdSelectController::placeViews() {
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    // The box is 285 by 210 and centred in the dimmed view.
    layout->place(m_container).size({285, 210}).center(root);
    layout->place(m_titleLbl)
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .top(topOf(m_container))
        .height(40);
    // The message keeps its natural size, 25 below the title bar and centred in the box.
    layout->place(m_messageLbl).top(bottomOf(m_titleLbl) + 25).centerX(centerXOf(m_container));
    // The SMS button is 162 by 35 and sits 35 below the message. The mail button copies its size
    // and centre line and sits 10 below it.
    layout->place(m_smsBtn).size({162, 35}).top(bottomOf(m_messageLbl) + 35).centerX(centerXOf(m_container));
    layout->place(m_mailBtn)
        .width(widthOf(m_smsBtn))
        .height(heightOf(m_smsBtn))
        .centerX(centerXOf(m_smsBtn))
        .top(bottomOf(m_smsBtn) + 10);
    // The cross's area is 24 by 72, with its bottom on the box's top edge and its right end 10
    // inside the box's right edge.
    layout->place(m_closeBtn).size({24, 72}).bottom(topOf(m_container)).right(rightOf(m_container) - 10);
}

void ForgetPwdSelectController::resetPwdWithBtn(QPushButton *btn) {
    // The stack to continue on is read before the chooser goes, as it is gone with the chooser.
    kit::TabBarController *tabs = tabBarController();
    // With no tab controller, or a selected tab that is not a navigation stack, stack is null. The
    // chooser then closes and nothing is pushed.
    auto *stack = tabs ? qobject_cast<kit::NavigationController *>(tabs->selectedViewController()) : nullptr;
    // The route is fixed here by comparing pointers, before anything is dismissed.
    const bool isSms = btn == m_smsBtn;
    // Dismissed without animation before the next step is pushed on the stack that was read above.
    dismiss(false);
    if (!stack || !stack->topViewController())
        return;
    auto *step = new ForgetPwdVerCodeController();
    // The new step copies the route, so its verification request goes the same way.
    step->isSms = isSms;
    ScreenActions::push(stack->topViewController(), step);
}

void ForgetPwdSelectController::closeBtnClicked() {
    // Closing only dismisses the chooser, leaving the screen beneath as it was.
    dismiss(false);
}
