/*
 * Shows each announcement as a white rounded card inside the cell, 15 points in from both sides
 * and 15 below the top, with the wrapped text held inside the card by horMargin and verMargin.
 * rowHeight measures the same text, in the same font, wrapped to contentWidth, and adds the
 * margins and the gap, so the height stored in an announcement is the one its label fills; setItem
 * and the controller's heightForRow both write it.
 */
#include "NoticeBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ViewStyle.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>

using namespace kit::anchors;

namespace {
// The card stands 15 points in from both sides of the list and 15 below the card above.
constexpr qreal cardInset = Theme::margin;

// The height of the text wrapped to `width`, as the card's label lays it out.
qreal textHeight(const QString &text, qreal width) {
    // Empty text measures zero, so its row is only the margins and the gap.
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(Theme::font(NoticeBodyCell::textStyle));
    // The 1e6-tall box keeps the measure from clipping long text; the height is rounded up, so
    // 40.2 becomes 41.
    return qCeil(metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height());
}
} // namespace

NoticeBodyCell::NoticeBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    setObjectName(QStringLiteral("noticeBodyCell"));
    // No selection highlight, and the cell's own background behind the card is the app's.
    setSelectionStyle(SelectionStyle::None);
    kit::ViewStyle::setBackgroundColor(this, Theme::appBackgroundColor());
    QWidget *content = contentView();
    m_card = new QWidget(content);
    m_card->setObjectName(QStringLiteral("noticeCard"));
    ThemeControls::styleRoundedBox(m_card, Theme::white(), Theme::boxCornerRadius);
    m_contentLbl = ThemeControls::label(QString(), Theme::font(textStyle), Theme::black(), m_card);
    m_contentLbl->setObjectName(QStringLiteral("contentLbl"));
    m_contentLbl->setWordWrap(true);
    m_contentLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Filled but given no place in the card: its heights stay exactly the text's.
    m_dateLbl = ThemeControls::label(QString(), Theme::font(textStyle), Theme::lightGray(), m_card);
    m_dateLbl->setObjectName(QStringLiteral("dateLbl"));
    m_dateLbl->hide();

    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_card)
        .left(leftOf(content) + cardInset)
        .right(rightOf(content) - cardInset)
        .top(topOf(content) + cardInset)
        .bottom(bottomOf(content));
    layout->place(m_contentLbl)
        .left(leftOf(m_card) + horMargin)
        .right(rightOf(m_card) - horMargin)
        .top(topOf(m_card) + verMargin)
        .bottom(bottomOf(m_card) - verMargin);
}

qreal NoticeBodyCell::contentWidth() {
    // On a 375-wide screen, with 15-point insets and margins, the text wraps to 375 - 30 - 30 =
    // 315 points.
    return screenWidth() - 2 * cardInset - 2 * horMargin;
}

double NoticeBodyCell::rowHeight(const HomeAnnouncementsModel &item) {
    // A text 41 points high gives a row of 86.
    return textHeight(item.content, contentWidth()) + 2 * verMargin + cardInset;
}

void NoticeBodyCell::setItem(const std::shared_ptr<HomeAnnouncementsModel> &item) {
    // A null announcement returns early, keeping the previous item and its texts.
    if (!item)
        return;
    m_item = item;
    m_dateLbl->setText(item->start_date);
    m_contentLbl->setText(item->content);
    setAccessibleName(item->content);
    // Recomputed on every fill, so a row reused for another announcement stores that one's height.
    item->height = rowHeight(*item);
}
