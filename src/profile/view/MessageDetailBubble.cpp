/*
 * Measures and paints message bubbles with one line layout. layoutLines wraps a QTextLayout, and
 * textSizeIn feeds it the shortened text. The static textSize and layoutMetrics hand that
 * measurement to whatever sizes the rows, while sizeHint and paintEvent run the same steps on the
 * bubble's own text. Because measuring and painting share the wrap option and the shown text, the
 * height a row was given matches what gets drawn.
 */
#include "MessageDetailBubble.h"

#include "app/model/Theme.h"
#include "platform/ui/Images.h"

#include <QPainter>
#include <QTextLayout>
#include <qdrawutil.h>

namespace {
QFont bubbleFont() {
    return Theme::systemFont(MessageDetailBubble::fontSize);
}

// Lays the text out in lines no wider than `maxWidth`; the size the lines take.
QSizeF layoutLines(QTextLayout &layout, qreal maxWidth) {
    // Each line takes the full maxWidth and sits right under the one before it. The reported width
    // is the widest line's natural width, so a one-word text gets a narrow bubble rather than
    // maxWidth.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    // Rounded up so that a size later turned into whole pixels, as sizeHint does, never cuts off
    // part of the last line; e.g. 120.3 × 37.6 becomes 121 × 38.
    return {std::ceil(width), std::ceil(height)};
}

QSizeF textSizeIn(const QFont &font, const QString &text, qreal maxWidth) {
    // An empty text gives a zero size without building a layout.
    if (text.isEmpty())
        return {};
    QTextLayout layout(MessageDetailBubble::shownText(text), font);
    return layoutLines(layout, maxWidth);
}
} // namespace

// Laying out a word without breaks costs the square of its length: a bubble shows (and names) this much
// of a message and an ellipsis; the whole message stays the bubble's text.
QString MessageDetailBubble::shownText(const QString &text) {
    if (text.size() <= maxShownLength)
        return text;
    // If the last kept unit, at index maxShownLength - 1, is a high surrogate, one fewer unit is
    // kept so no half pair precedes the ellipsis: 2999 units and "…" instead of 3000.
    const bool splitsPair = text.at(maxShownLength - 1).isHighSurrogate();
    return text.left(maxShownLength - (splitsPair ? 1 : 0)) + u'…';
}

MessageDetailBubble::MessageDetailBubble(QWidget *parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("messageBubble"));
    setFont(bubbleFont());
    setFocusPolicy(Qt::NoFocus);
}

QSizeF MessageDetailBubble::textSize(const QString &text, qreal maxWidth) {
    return textSizeIn(bubbleFont(), text, maxWidth);
}

MessageLayoutMetrics MessageDetailBubble::layoutMetrics(qreal width) {
    // The lambda holds its own font and nothing of any bubble, so the metrics can outlive every
    // bubble.
    return {width, [font = bubbleFont()](const QString &text, qreal maxWidth) {
                return textSizeIn(font, text, maxWidth);
            }};
}

void MessageDetailBubble::setBackgroundImage(const QString &imageName) {
    // Setting the current name again neither rescales nor repaints.
    if (imageName == m_imageName)
        return;
    m_imageName = imageName;
    // Small, so that its corners fit the smallest bubble.
    m_image =
        kit::Images::backdrop(imageName).scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

QSize MessageDetailBubble::sizeHint() const {
    // Height follows the current width: the text wraps within the width less both insets, then the
    // insets are added back; e.g. a width of 300 wraps at 260 and adds 40 to each side of the
    // size.
    return (textSize(text(), width() - 2 * contentInset) + QSizeF(2 * contentInset, 2 * contentInset))
        .toSize();
}

void MessageDetailBubble::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        const QPixmap picture = QPixmap::fromImage(m_image);
        // Margins of (w - 1) / 2 leave the middle to stretch: for the 30 × 30 image that is 14 per
        // side, with a 2-pixel band between them.
        const int capX = (picture.width() - 1) / 2;
        const int capY = (picture.height() - 1) / 2;
        qDrawBorderPixmap(&painter, rect(), QMargins(capX, capY, capX, capY), picture);
    }
    // Same inset, shown text and wrap rule as sizeHint, so the lines drawn are the lines that were
    // measured.
    const QRectF area = QRectF(rect()).adjusted(contentInset, contentInset, -contentInset, -contentInset);
    QTextLayout layout(shownText(text()), font());
    layoutLines(layout, area.width());
    painter.setPen(Theme::black());
    layout.draw(&painter, area.topLeft());
}
