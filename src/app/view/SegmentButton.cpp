/*
 * Draws one segment of a bar: a title whose colour follows the selection, and in the capsule style
 * a rounded fill behind it while selected. sizeHint and paintEvent share capsuleInsets, so the
 * title fits the space it asked for.
 */
#include "SegmentButton.h"

#include <QPainter>

SegmentButton::SegmentButton(const QString &title, Style style, Theme::TextStyle textStyle, QWidget *parent)
    : QAbstractButton(parent), m_title(title), m_style(style) {
    // A lone "&" in a server's name is text, not a shortcut mark.
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    // The raw title, so a screen reader never hears the doubled ampersands.
    setAccessibleName(title);
    setFont(Theme::font(textStyle));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SegmentButton::setSelected(bool selected) {
    // Repaints only when the selection actually changes.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QColor SegmentButton::titleColor() const {
    if (!m_selected)
        return Theme::lightGray();
    return m_style == Style::Capsule ? Theme::white() : Theme::themeColor();
}

QSize SegmentButton::sizeHint() const {
    // Measured with mnemonics, as painted, so "&&" counts as one "&".
    const QSize title = fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    return m_style == Style::Capsule ? title.grownBy(capsuleInsets) : title;
}

void SegmentButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QRect titleArea = rect();
    if (m_style == Style::Capsule) {
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::themeColor());
            // Capped at half the height, e.g. 24 high gives 12, not 15, for round ends.
            const qreal radius = qMin<qreal>(capsuleRadius, height() / 2.0);
            painter.drawRoundedRect(QRectF(rect()), radius, radius);
        }
        // The same insets sizeHint added.
        titleArea = rect().marginsRemoved(capsuleInsets);
    }
    painter.setPen(titleColor());
    painter.drawText(titleArea, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
