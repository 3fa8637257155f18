#include "LeftTitleTextField.h"

#include <QLabel>
#include <QPainter>

LeftTitleTextField::LeftTitleTextField(QWidget *parent) : BaseTextField(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent); // the rounded white box is drawn below
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = this->font();
    font.setPixelSize(17);
    setFont(font);
}

void LeftTitleTextField::setLeftText(const QString &text) {
    if (text.isNull())
        return;
    m_leftText = text;
    delete m_leftView;
    m_leftView = new QLabel(this);
    m_leftView->setObjectName(QStringLiteral("leftTitleLabel"));
    m_leftView->setTextFormat(Qt::PlainText); // titles may come from the server's field rules
    m_leftView->setText(text);
    m_leftView->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_leftView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_leftView->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    QFont font = m_leftView->font();
    font.setPixelSize(15);
    m_leftView->setFont(font);
    m_leftView->setGeometry(leftViewRect());
    m_leftView->show();
    setAccessibleName(text);
}

QRect LeftTitleTextField::leftViewRect() const {
    if (!m_leftView)
        return {};
    return {10, 0, width() / 2, height()};
}

void LeftTitleTextField::paintBackground(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 5, 5);
}

void LeftTitleTextField::resizeEvent(QResizeEvent *event) {
    BaseTextField::resizeEvent(event);
    EdgeInsets insets = padding();
    insets.left = 0.4 * width();
    setPadding(insets);
    if (m_leftView)
        m_leftView->setGeometry(leftViewRect());
}
