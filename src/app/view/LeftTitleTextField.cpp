/*
 * Makes an entry field drawn as a rounded white box, with a left-hand title label and
 * right-aligned input. The padding keeps the left 40 percent of the width for the title, and
 * resizeEvent sets it again on each resize.
 */
#include "LeftTitleTextField.h"

#include "ThemeControls.h"

#include <QLabel>
#include <QPainter>

LeftTitleTextField::LeftTitleTextField(QWidget *parent) : BaseTextField(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Theme::clear()); // the rounded white box is drawn below
    palette.setColor(QPalette::Text, Theme::black());
    setPalette(palette);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFont(Theme::font(Theme::TextStyle::Headline));
}

void LeftTitleTextField::setLeftText(const QString &text) {
    // A null string is ignored, but an empty one still replaces the label.
    if (text.isNull())
        return;
    m_leftText = text;
    // Each call replaces the previous label with a new one.
    delete m_leftView;
    m_leftView = new QLabel(this);
    m_leftView->setObjectName(QStringLiteral("leftTitleLabel"));
    m_leftView->setTextFormat(Qt::PlainText); // titles may come from the server's field rules
    m_leftView->setText(text);
    m_leftView->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Clicks on the title pass through to the field underneath.
    m_leftView->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemeControls::setTextColor(m_leftView, Theme::black());
    m_leftView->setFont(Theme::font(Theme::TextStyle::Callout));
    m_leftView->setGeometry(leftViewRect());
    m_leftView->show();
    setAccessibleName(text);
}

QRect LeftTitleTextField::leftViewRect() const {
    if (!m_leftView)
        return {};
    // For a 300-wide field the label spans x 10 to 159, at the full height; with no label the
    // rectangle is empty.
    return {10, 0, width() / 2, height()};
}

void LeftTitleTextField::paintBackground(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::white());
    painter.drawRoundedRect(rect(), Theme::boxCornerRadius, Theme::boxCornerRadius);
}

void LeftTitleTextField::resizeEvent(QResizeEvent *event) {
    BaseTextField::resizeEvent(event);
    EdgeInsets insets = padding();
    // At 300 wide the input starts 120 points in; the title's frame is updated from the new size
    // as well.
    insets.left = 0.4 * width();
    setPadding(insets);
    if (m_leftView)
        m_leftView->setGeometry(leftViewRect());
}
