/*
 * Builds the title row over a history table: a white header whose centred title labels come from
 * makeTitle through a column helper, above a half-point separator inset by the theme margin.
 * setTransType grows the labels to the type's title count and then applies its titles and widths.
 */
#include "AccountHistorySectionHeaderView.h"

#include "AccountHistoryColumns.h"
#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>

using namespace kit::anchors;

namespace {
QLabel *makeTitle(QWidget *content) {
    QLabel *title =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::black(), content);
    title->setAlignment(Qt::AlignCenter);
    return title;
}
} // namespace

AccountHistorySectionHeaderView::AccountHistorySectionHeaderView(QWidget *parent)
    : kit::TableViewHeaderFooterView(parent),
      m_columns(std::make_unique<AccountHistoryColumns>(contentView(), &makeTitle)) {
    setBackgroundColor(Theme::white());
    m_line = ThemeControls::separator(contentView(), Theme::lightGray());
    m_line->setObjectName(QStringLiteral("line"));
    kit::AnchorLayout::of(contentView())
        ->place(m_line)
        .left(leftOf(contentView()) + Theme::margin)
        .right(rightOf(contentView()) - Theme::margin)
        .bottom(bottomOf(contentView()))
        .height(0.5);
}

AccountHistorySectionHeaderView::~AccountHistorySectionHeaderView() = default;

// Labels are kept and emptied rather than deleted, so a header reused for many types never piles up
// labels.
void AccountHistorySectionHeaderView::setTransType(const TransferTypeBodyModel &transType) {
    m_transType = transType;
    if (transType.titles.isEmpty())
        return;
    // New names carry on from the current count; with 5 labels and 7 titles, for example, it adds
    // titleLbl5 and titleLbl6.
    while (m_columns->count() < transType.titles.size())
        m_columns->append(QStringLiteral("titleLbl%1").arg(m_columns->count()));
    m_columns->setTexts(transType.titles);
    m_columns->setWidths(transType.titleWidth);
}

QList<QLabel *> AccountHistorySectionHeaderView::titleLabels() const {
    QList<QLabel *> labels;
    // Only as many labels as the current type has titles are listed, so labels left over from a
    // wider type are left out.
    for (int i = 0; i < m_transType.titles.size(); ++i)
        labels << m_columns->label(i);
    return labels;
}
