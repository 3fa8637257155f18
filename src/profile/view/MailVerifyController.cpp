/*
 * Builds the send screen: the bound address in a rounded white card 55 high, with 获取验证码 50 below
 * it. The click goes through a submit guard into one request on the send view model, shown with a
 * progress text. didSend then leaves the screen unless the outcome was silent. mail is read once,
 * in viewDidLoad, so setting it after the view has loaded does not reach the label.
 */
#include "MailVerifyController.h"

#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "platform/ui/AnchorLayout.h"
#include "profile/viewmodel/MailVerifySendViewModel.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

MailVerifyController::MailVerifyController(QObject *parent)
    : BaseViewController(parent), m_sendViewModel(std::make_shared<MailVerifySendViewModel>()) {}

MailVerifyController::~MailVerifyController() = default;

// Loads the view first, so the label exists and carries mail as it was set at that moment.
QLabel *MailVerifyController::lbl() {
    loadViewIfNeeded();
    return m_lbl;
}

QPushButton *MailVerifyController::btn() {
    loadViewIfNeeded();
    return m_btn;
}

void MailVerifyController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    // The two spaces keep the address off the card's left edge.
    m_lbl = ThemeControls::label(QStringLiteral("  ") + mail, Theme::font(Theme::TextStyle::Headline),
                                 Theme::lightGray(), root);
    m_lbl->setObjectName(QStringLiteral("mailLbl"));
    // A name would replace the address a screen reader says.
    m_lbl->setAccessibleDescription(QStringLiteral("邮箱"));
    ThemeControls::styleRoundedBox(m_lbl, Theme::white(), 10);
    m_btn = new UserButton(QStringLiteral("获取验证码"), Theme::ButtonShape::Form, root);
    m_btn->setFont(Theme::font(Theme::TextStyle::Headline));
    m_btn->setEnabled(true);
    m_btn->setObjectName(QStringLiteral("sendBtn"));
    // The guard hands btnClicked a Hold, which is passed on to the request. Unlike the other
    // forms, no rule is set on it here.
    SubmitGuard::attach(m_btn, [this](SubmitGuard::Hold hold) { btnClicked(std::move(hold)); });
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_lbl)
        .top(topOf(root) + 10) // the view starts below the bar
        .left(leftOf(root) + Theme::margin)
        .right(rightOf(root) - Theme::margin)
        .height(55);
    layout->place(m_btn)
        .left(leftOf(root) + 100)
        .centerX(centerXOf(root))
        .height(44)
        .top(bottomOf(m_lbl) + 50);
}

void MailVerifyController::btnClicked(SubmitGuard::Hold hold) {
    ScreenActions::runRequest(
        this, *m_sendViewModel, QStringLiteral("验证码发送中..."),
        [this](const RequestOutcome &outcome) { didSend(outcome); }, std::move(hold));
}

void MailVerifyController::didSend(const RequestOutcome &outcome) {
    // The toast of the answer tells the member; a silent end (codes 1 and 160) keeps the screen.
    if (outcome.isSilent())
        return;
    // Any other outcome, success or failure alike, closes the screen.
    ScreenActions::pop(this);
}
