#include "DiscountsBodyCell.h"

namespace {
constexpr qreal cornerRadius = Theme::boxCornerRadius;
} // namespace

DiscountsBodyCell::DiscountsBodyCell(DiscountsDetailsViewFactory detailsFactory, QWidget *parent)
    : InsetCardCell(QMargins(int(horMargin), int(verMargin), int(horMargin), 0), parent) {
    setCardColor(Theme::white(), cornerRadius);
    hold(new DiscountsCardView(std::move(detailsFactory)));
}

void DiscountsBodyCell::hold(DiscountsCardView *card) {
    m_card = card;
    card->setParent(contentView());
    card->setGeometry(contentView()->rect());
    card->show();
}

void DiscountsBodyCell::swapCards(DiscountsBodyCell &other) {
    DiscountsCardView *mine = m_card;
    hold(other.m_card);
    other.hold(mine);
}

void DiscountsBodyCell::layoutSubviews() {
    InsetCardCell::layoutSubviews();
    if (m_card)
        m_card->setGeometry(contentView()->rect());
}
