#include "ForgetPwdSelectController.h"

#include "app/view/ThemeControls.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QPushButton>

ForgetPwdSelectController::ForgetPwdSelectController(QObject *parent) : BaseViewController(parent) {
    setModalPresentationStyle(kit::ModalPresentationStyle::OverCurrentContext);
    loadViewIfNeeded();
    kit::ViewStyle::setBackgroundColor(view(), Theme::dimming(0.6));
}

QPushButton *ForgetPwdSelectController::closeBtn() {
    loadViewIfNeeded();
    return m_closeBtn;
}

void ForgetPwdSelectController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The way out of the chooser, so that it never traps the member.
    m_closeBtn = new QPushButton(view());
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));
    m_closeBtn->setIcon(kit::Images::icon(QStringLiteral("MineLoginForgetPwdClose")));
    m_closeBtn->setIconSize(QSize(24, 24));
    ThemeControls::styleImageButton(m_closeBtn);
    connect(m_closeBtn, &QPushButton::clicked, this, &ForgetPwdSelectController::closeBtnClicked);
}

void ForgetPwdSelectController::viewDidLayoutSubviews() {
    if (!m_closeBtn)
        return;
    // Above the right end of the 285 x 210 box that the chooser centres in its view.
    const QSize bounds = view()->size();
    const int boxRight = (bounds.width() + 285) / 2;
    const int boxTop = (bounds.height() - 210) / 2;
    m_closeBtn->setGeometry(boxRight - 10 - 24, boxTop - 72, 24, 72);
}

void ForgetPwdSelectController::closeBtnClicked() {
    dismiss(false);
}
