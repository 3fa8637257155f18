/*
 * Draws one payment channel as a white rounded card inside its row: the channel name, a red line
 * with its deposit limits and a gray right arrow. setItem stores the channel, then refills both
 * labels and the accessible name and description from it. limitsText is static, so the limits text
 * can be built without a cell.
 */
#include "DepositBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "funds/model/DepositLimit.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

namespace {
constexpr int sideInset = int(Theme::margin);
constexpr int gapBelow = 10;
constexpr int arrowSide = 16;
} // namespace

// The inset margins go left, top, right, bottom: a card has no gap above it, only below.
DepositBodyCell::DepositBodyCell(QWidget *parent)
    : InsetCardCell(QMargins(sideInset, 0, sideInset, gapBelow), parent) {
    // The cards stand on white rows.
    setBackgroundColor(Theme::white());
    // The card's corners use the theme's box radius.
    setCardColor(Theme::white(), Theme::boxCornerRadius);
    QWidget *card = contentView();
    m_titleLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Headline), Theme::gray(), card);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_detailLbl = ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::red(), card);
    m_detailLbl->setObjectName(QStringLiteral("detailLbl"));
    m_arrowView = new QLabel(card);
    m_arrowView->setObjectName(QStringLiteral("arrowView"));
    m_arrowView->setPixmap(
        kit::Images::pixmap(QStringLiteral("RightArrowGray"), QSize(arrowSide, arrowSide)));
    kit::AnchorLayout *layout = kit::AnchorLayout::of(card);
    // The title sits one margin in from the card's top-left corner; the limits line shares its
    // left edge and sits 10 points above the card's bottom.
    layout->place(m_titleLbl).left(leftOf(card) + Theme::margin).top(topOf(card) + Theme::margin);
    layout->place(m_detailLbl).left(leftOf(m_titleLbl)).bottom(bottomOf(card) - 10);
    // Centred vertically, so the arrow stays in the middle at any row height.
    layout->place(m_arrowView).centerY(centerYOf(card)).right(rightOf(card) - Theme::margin);
}

QString DepositBodyCell::limitsText(const DepositBodyModel &item) {
    // DepositLimits formats the bounds, with "-" placed between the lower and the upper one.
    return QStringLiteral("存款限制：") + DepositLimits::of(item).text(u"-");
}

void DepositBodyCell::setItem(const std::optional<DepositBodyModel> &item) {
    if (!item)
        return;
    m_item = item;
    m_titleLbl->setText(item->name);
    m_detailLbl->setText(limitsText(*item));
    setAccessibleName(item->name);
    // Read back from the label, so the spoken description matches exactly what is shown.
    setAccessibleDescription(m_detailLbl->text());
}
