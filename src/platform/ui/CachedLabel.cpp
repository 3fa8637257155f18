/*
 * Draws a plain-text label onto its opaque backdrop colour once, into a pixmap, and afterwards
 * only copies that pixmap on paint. paintEvent builds a Key from everything the drawing depends on
 * and redraws only when it differs from the stored one or no pixmap exists. setBackdrop drops the
 * pixmap, and a backdrop that is not opaque makes painting fall back to QLabel's own.
 */
#include "platform/ui/CachedLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kit {

CachedLabel::CachedLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void CachedLabel::setBackdrop(const QColor &color) {
    if (color == m_backdrop)
        return;
    m_backdrop = color;
    // Frees the old image now; the next paint redraws, since the key also holds the backdrop.
    m_drawn = QPixmap();
    update();
}

bool CachedLabel::cached() const {
    // An invalid colour (the default) or any translucency leaves the label uncached.
    return m_backdrop.isValid() && m_backdrop.alpha() == 255;
}

// What the label's own paint uses: the text's direction and the palette of the widget's state.
CachedLabel::Key CachedLabel::currentKey() const {
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = QStyle::visualAlignment(direction, alignment()) |
                (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    QStyleOption option;
    option.initFrom(this);
    return {text(),     size(), devicePixelRatioF(), font(), option.palette.color(foregroundRole()),
            m_backdrop, flags,  isEnabled()};
}

// The label's text area: inside its margin, and inside its indent on the aligned sides.
QRect CachedLabel::textRect(int flags) const {
    QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    int inset = indent();
    // A negative indent with a frame means half an 'x' less the margin: 'x' 8 px wide with margin
    // 1 gives 3.
    if (inset < 0 && frameWidth() > 0)
        inset = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (inset <= 0)
        return area;
    // Insets only the sides the alignment names: AlignLeft|AlignVCenter loses the inset on the
    // left only.
    return area.marginsRemoved(QMargins(flags & Qt::AlignLeft ? inset : 0, flags & Qt::AlignTop ? inset : 0,
                                        flags & Qt::AlignRight ? inset : 0,
                                        flags & Qt::AlignBottom ? inset : 0));
}

void CachedLabel::draw(const Key &key) {
    m_key = key;
    m_drawn = QPixmap();
    // An empty size leaves a null pixmap, so every paint retries until the label has a size.
    if (key.size.isEmpty())
        return;
    // In device pixels: 100 x 20 at ratio 2 gives 200 x 40.
    m_drawn = QPixmap(key.size * key.ratio);
    m_drawn.setDevicePixelRatio(key.ratio);
    m_drawn.fill(key.backdrop);
    QPainter painter(&m_drawn);
    painter.setFont(key.font);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, textRect(key.flags), key.flags, option.palette, key.enabled, key.text,
                          foregroundRole());
}

void CachedLabel::paintEvent(QPaintEvent *event) {
    if (!cached()) {
        QLabel::paintEvent(event);
        return;
    }
    if (const Key key = currentKey(); !(key == m_key) || m_drawn.isNull())
        draw(key);
    if (!m_drawn.isNull())
        QPainter(this).drawPixmap(0, 0, m_drawn);
}

} // namespace kit
