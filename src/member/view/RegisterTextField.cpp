#include "RegisterTextField.h"

#include "RegisterTextFieldDelegate.h"
#include "app/view/ThemeControls.h"

#include <QLabel>
#include <QPushButton>

RegisterTextField::RegisterTextField(QWidget *parent) : LeftTitleTextField(parent) {
    editingDidBeginHandler = [this](BaseTextField *field) {
        if (RegisterTextFieldDelegate *delegate = customDelegate())
            delegate->didBeginEditing(field);
    };
}

RegisterTextFieldDelegate *RegisterTextField::customDelegate() const {
    return dynamic_cast<RegisterTextFieldDelegate *>(m_customDelegate.data());
}

void RegisterTextField::setLeftBtnText(const std::optional<QString> &text) {
    if (!text)
        return;
    m_leftBtnText = text;
    makeLeftButton();
}

void RegisterTextField::makeLeftButton() {
    delete m_leftBtn;
    if (QLabel *title = leftView())
        title->hide();
    m_leftBtn = new QPushButton(*m_leftBtnText, this);
    m_leftBtn->setObjectName(QStringLiteral("leftBtn"));
    m_leftBtn->setAccessibleName(*m_leftBtnText);
    ThemeControls::styleOutlinedButton(m_leftBtn, Theme::systemFont(13), Theme::boxCornerRadius);
    m_leftBtn->setGeometry(leftBtnRect());
    m_leftBtn->show();
    connect(m_leftBtn, &QPushButton::clicked, this, &RegisterTextField::btnClicked);
}

QRect RegisterTextField::leftBtnRect() const {
    constexpr int width = 85;
    constexpr int height = 25;
    return {10, (this->height() - height) / 2, width, height};
}

void RegisterTextField::btnClicked() {
    RegisterTextFieldDelegate *delegate = customDelegate();
    if (m_leftBtn && delegate)
        delegate->leftBtnClicked(m_leftBtn);
}

void RegisterTextField::resizeEvent(QResizeEvent *event) {
    LeftTitleTextField::resizeEvent(event);
    if (m_leftBtn)
        m_leftBtn->setGeometry(leftBtnRect());
}
