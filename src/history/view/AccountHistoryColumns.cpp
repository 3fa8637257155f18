/*
 * Builds the strip on content's anchor layout. Each appended label is chained to the right edge of
 * the one before it and starts 0 wide, and setWidths later replaces those width constants with the
 * real widths.
 */
#include "AccountHistoryColumns.h"

#include "platform/ui/AnchorLayout.h"

#include <QLabel>

using namespace kit::anchors;

AccountHistoryColumns::AccountHistoryColumns(QWidget *content, LabelFactory makeLabel)
    : m_content(content), m_makeLabel(std::move(makeLabel)) {}

void AccountHistoryColumns::append(const QString &name) {
    QLabel *label = m_makeLabel(m_content);
    label->setObjectName(name);
    kit::AnchorLayout *layout = kit::AnchorLayout::of(m_content);
    // The first label is pinned to content's top, bottom and left. Every later label copies the
    // first label's vertical edges and starts at the previous label's right edge.
    if (m_labels.isEmpty())
        layout->place(label)
            .top(topOf(m_content))
            .bottom(bottomOf(m_content))
            .left(leftOf(m_content))
            .width(0);
    else
        layout->place(label)
            .top(topOf(m_labels.first()))
            .bottom(bottomOf(m_labels.first()))
            .left(rightOf(m_labels.last()))
            .width(0);
    m_labels.append(label);
    // m_widths mirrors each label's width constant, so setWidths can skip the unchanged ones.
    m_widths.append(0);
}

void AccountHistoryColumns::setWidths(const QList<qreal> &widths) {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(m_content);
    for (int i = 0; i < m_labels.size(); ++i) {
        const qreal width = widths.value(i, 0);
        // An exact compare is enough here, because the widths come straight from the same stored
        // list each time.
        if (width == m_widths.at(i))
            continue;
        m_widths[i] = width;
        layout->setConstant(m_labels.at(i), kit::Edge::Width, width);
    }
}

void AccountHistoryColumns::setTexts(const QStringList &texts) {
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(texts.value(i));
}
