/*
 * Adds to the left-titled text field an optional outlined button that replaces the title label,
 * with the button kept at a fixed rect recomputed on every resize.
 */
#include "TitledField.h"

#include "app/view/ThemeControls.h"

#include <QLabel>
#include <QPushButton>

TitledField::TitledField(const QString &title, const QString &placeholder, QWidget *parent)
    : LeftTitleTextField(parent) {
    if (!placeholder.isEmpty())
        setPlaceholder(placeholder);
    if (!title.isEmpty())
        setLeftText(title); // named by its title when it has one
}

void TitledField::setLeftButtonText(const QString &text) {
    // Each call replaces the button; deleting through the QPointer also nulls it, and a null
    // pointer deletes nothing.
    delete m_leftButton;
    if (QLabel *title = leftView())
        title->setVisible(text.isEmpty());
    if (text.isEmpty())
        return;
    m_leftButton = new QPushButton(text, this);
    m_leftButton->setObjectName(QStringLiteral("leftBtn"));
    m_leftButton->setAccessibleName(text);
    ThemeControls::styleOutlinedButton(m_leftButton, Theme::font(Theme::TextStyle::Body),
                                       Theme::boxCornerRadius);
    m_leftButton->setGeometry(leftButtonRect());
    m_leftButton->show();
    // The lambda reads m_leftButton when clicked, so it always sends the button now shown.
    connect(m_leftButton, &QPushButton::clicked, this, [this] { Q_EMIT leftButtonClicked(m_leftButton); });
}

QPushButton *TitledField::leftButton() const {
    return m_leftButton;
}

QRect TitledField::leftButtonRect() const {
    constexpr int width = 85;
    constexpr int buttonHeight = 25;
    // A 60-high field gives y = (60 - 25) / 2 = 17, with integer division.
    return {10, (this->height() - buttonHeight) / 2, width, buttonHeight};
}

void TitledField::resizeEvent(QResizeEvent *event) {
    LeftTitleTextField::resizeEvent(event);
    // Without this the button would keep the vertical centre of the old height.
    if (m_leftButton)
        m_leftButton->setGeometry(leftButtonRect());
}
