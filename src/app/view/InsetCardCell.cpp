/*
 * Draws a table row as a rounded card: the content view is placed inside the row's insets, and the
 * card colour is painted behind it.
 */
#include "InsetCardCell.h"

#include "app/model/Theme.h"

#include <QPainter>

InsetCardCell::InsetCardCell(const QMargins &insets, QWidget *parent)
    : kit::TableViewCell(parent), m_insets(insets) {
    setBackgroundColor(Theme::appBackgroundColor());
    setSelectionStyle(SelectionStyle::None);
}

void InsetCardCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    // Runs after the base layout so the content view ends up on the card; a 375×100 row with 15/8
    // insets gives (15, 8) 345×84.
    contentView()->setGeometry(cardFrame());
}

void InsetCardCell::setCardColor(const QColor &color, qreal cornerRadius) {
    m_cardColor = color;
    m_cardCornerRadius = cornerRadius;
    update();
}

void InsetCardCell::paintEvent(QPaintEvent *event) {
    kit::TableViewCell::paintEvent(event);
    // With no valid card colour, only the base painting is done.
    if (!m_cardColor.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_cardColor);
    painter.drawRoundedRect(QRectF(cardFrame()), m_cardCornerRadius, m_cardCornerRadius);
}
