/*
 * Places a promotion card view inside an inset white card cell. The card fills the cell's content
 * view when built and is resized to it on every layout pass.
 */
#include "DiscountsBodyCell.h"

namespace {
constexpr qreal cornerRadius = Theme::boxCornerRadius;
} // namespace

DiscountsBodyCell::DiscountsBodyCell(DiscountsDetailsViewFactory detailsFactory, QWidget *parent)
    : InsetCardCell(QMargins(int(horMargin), int(verMargin), int(horMargin), 0), parent) {
    const QColor cardColor = Theme::white();
    setCardColor(cardColor, cornerRadius);
    m_card = new DiscountsCardView(std::move(detailsFactory), contentView());
    // The card's backdrop uses the box's white, so it blends into the rounded box drawn around it.
    m_card->setBackdrop(cardColor);
    m_card->setGeometry(contentView()->rect());
}

void DiscountsBodyCell::layoutSubviews() {
    // The base layout runs first, so the content view already has its inset size when the card is
    // sized to it.
    InsetCardCell::layoutSubviews();
    if (m_card)
        m_card->setGeometry(contentView()->rect());
}
