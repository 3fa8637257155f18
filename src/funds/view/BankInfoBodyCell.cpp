/*
 * Shows one read-only detail of an account: a black title at the left and a gray value at the
 * right, both centred vertically on a white rounded card inset from the cell. setItem fills both
 * labels and gives the value the title as its accessible description; an empty item leaves the
 * labels as they were.
 */
#include "BankInfoBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>

using namespace kit::anchors;

namespace {
constexpr int sideInset = int(Theme::margin);
constexpr int topInset = 10;
} // namespace

BankInfoBodyCell::BankInfoBodyCell(QWidget *parent)
    : InsetCardCell(QMargins(sideInset, topInset, sideInset, 0), parent),
      m_titleLbl(ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::black(),
                                      contentView())),
      m_valueLbl(ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::gray(),
                                      contentView())) {
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_valueLbl->setObjectName(QStringLiteral("valueLbl"));
    // Right-aligned, a short value still sits against the card's right edge.
    m_valueLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ThemeControls::styleRoundedBox(contentView(), Theme::white(), Theme::boxCornerRadius);
    QWidget *card = contentView();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(card);
    // Only the title's left edge is pinned, so it keeps its natural width and the value gets the
    // rest.
    layout->place(m_titleLbl).left(leftOf(card) + sideInset).centerY(centerYOf(card));
    // A long value may take the room the label leaves, never its place.
    layout->place(m_valueLbl)
        .right(rightOf(card) - sideInset)
        .left(rightOf(m_titleLbl) + sideInset)
        .centerY(centerYOf(card));
}

void BankInfoBodyCell::setItem(const std::optional<BankInfoBodyModel> &item) {
    if (!item)
        return;
    m_titleLbl->setText(item->label);
    m_valueLbl->setText(item->value);
    // Read alone, the value would lack context, so a screen reader is told which detail it is.
    m_valueLbl->setAccessibleDescription(item->label);
}
