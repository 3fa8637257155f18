/*
 * Makes a plain text editor into the bar's one-line input: no frame, no scroll bars, wrapping at
 * word boundaries or anywhere, and no document margin. layoutSubviews recomputes the viewport
 * margins whenever the font or size changes, so the line stays vertically centred. paintEvent
 * draws the placeholder over the empty viewport after the editor's own painting.
 */
#include "MessageDetailTextView.h"

#include "app/model/Theme.h"

#include <QPainter>
#include <QTextDocument>

namespace {
constexpr qreal sideInset = 10;
} // namespace

MessageDetailTextView::MessageDetailTextView(QWidget *parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("messageTextView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A message has no use for a tab character: Tab goes on to 发送, as from any other field.
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    setTextFont(Theme::systemFont(13));
    // Every edit repaints the viewport, so the placeholder goes away with the first typed
    // character and comes back when the text is emptied.
    connect(this, &QPlainTextEdit::textChanged, viewport(), qOverload<>(&QWidget::update));
}

void MessageDetailTextView::setPlaceholder(const std::optional<QString> &placeholder) {
    m_placeholder = placeholder;
    // The placeholder doubles as the accessible name; an unset placeholder clears it.
    setAccessibleName(placeholder.value_or(QString()));
    viewport()->update();
}

void MessageDetailTextView::setPlaceholderColor(const std::optional<QColor> &color) {
    m_placeholderColor = color;
    viewport()->update();
}

void MessageDetailTextView::setText(const QString &text) {
    setPlainText(text);
    viewport()->update();
}

void MessageDetailTextView::setTextFont(const QFont &font) {
    setFont(font);
    // The margins depend on the font's line height, so they are recomputed before repainting.
    layoutSubviews();
    viewport()->update();
}

bool MessageDetailTextView::showsPlaceholder() const {
    // Both must hold: an empty document, and a placeholder that is set and not empty.
    return document()->isEmpty() && !placeholderSize().isEmpty();
}

QSizeF MessageDetailTextView::placeholderSize() const {
    if (!m_placeholder || m_placeholder->isEmpty())
        return {};
    const QFontMetricsF metrics(font());
    // The width is at least 1, so the text wraps even before the view has a size; the height is
    // effectively unbounded.
    const QRectF bounds(0, 0, qMax<qreal>(1, width()), std::numeric_limits<float>::max());
    return metrics.boundingRect(bounds, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, *m_placeholder)
        .size();
}

void MessageDetailTextView::resizeEvent(QResizeEvent *event) {
    QPlainTextEdit::resizeEvent(event);
    layoutSubviews();
}

// Centred on the line's full height (ascent, descent and leading), so a single line is never clipped.
void MessageDetailTextView::layoutSubviews() {
    // E.g. a height of 44 and a line height of 17 give 13.5 above and below, which toMargins
    // rounds to 14; a view shorter than one line gets 0.
    const qreal vertical = qMax<qreal>(0, (height() - QFontMetricsF(font()).height()) / 2.0);
    m_inset = QMarginsF(sideInset, vertical, sideInset, vertical);
    setViewportMargins(m_inset.toMargins());
}

void MessageDetailTextView::paintEvent(QPaintEvent *event) {
    QPlainTextEdit::paintEvent(event);
    // Drawn after the base painting so it lies over the empty viewport; while text is present
    // nothing more is painted.
    if (!showsPlaceholder())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    // Without a colour of its own, the palette's placeholder colour is used.
    painter.setPen(m_placeholderColor.value_or(palette().color(QPalette::PlaceholderText)));
    painter.drawText(QRectF(QPointF(0, 0), placeholderSize()),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, *m_placeholder);
}
