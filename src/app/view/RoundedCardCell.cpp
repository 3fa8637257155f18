/*
 * Builds a card widget inside the cell's content view and styles it as a rounded white box. The
 * card is anchored to all four edges of the content view, with its bottom pulled up by rowGap, so
 * the clear cell background shows as the gap between rows.
 */
#include "RoundedCardCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

using namespace kit::anchors;

RoundedCardCell::RoundedCardCell(QWidget *parent)
    : kit::TableViewCell(parent), m_card(new QWidget(contentView())) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Theme::clear());
    m_card->setObjectName(QStringLiteral("card"));
    ThemeControls::styleRoundedBox(m_card, Theme::white(), cornerRadius);
    kit::AnchorLayout::of(contentView())
        ->place(m_card)
        .left(leftOf(contentView()))
        .right(rightOf(contentView()))
        .top(topOf(contentView()))
        .bottom(bottomOf(contentView()) - rowGap);
}
