/*
 * Section header or footer widget: a contentView that fills the view and a plain-text label made
 * on first use, inset 15 px at each side and refitted on every resize.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

#include <QLabel>

namespace kit {

TableViewHeaderFooterView::TableViewHeaderFooterView(QWidget *parent) : ReusableView(parent) {
    setBackgroundColor(QColor(247, 247, 247));
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

QLabel *TableViewHeaderFooterView::textLabel() {
    if (!m_textLabel) {
        m_textLabel = new QLabel(m_contentView);
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        m_textLabel->setTextFormat(Qt::PlainText);
        QPalette palette = m_textLabel->palette();
        palette.setColor(QPalette::WindowText, QColor(109, 109, 114));
        m_textLabel->setPalette(palette);
        // Set here as well, because a resize that already happened will not run resizeEvent again
        // for a label made afterwards.
        m_textLabel->setGeometry(m_contentView->rect().adjusted(15, 0, -15, 0));
        m_textLabel->show();
    }
    return m_textLabel;
}

void TableViewHeaderFooterView::resizeEvent(QResizeEvent *event) {
    ReusableView::resizeEvent(event);
    m_contentView->setGeometry(rect());
    if (m_textLabel)
        m_textLabel->setGeometry(m_contentView->rect().adjusted(15, 0, -15, 0));
}

} // namespace kit
