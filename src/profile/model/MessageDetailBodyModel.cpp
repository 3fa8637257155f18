/*
 * Turns a mapped message into the frames its row is drawn with. prepare shortens the date, lays
 * the row out, then records that date as lastDate. The layout puts an optional date row above an
 * avatar and a text bubble, both on the left for the operator and on the right otherwise.
 */
#include "MessageDetailBodyModel.h"

#include "app/model/DateFormatter.h"

#include <algorithm>

void MessageDetailBodyModel::prepare(const MessageLayoutMetrics &metrics) {
    date = shortDateTime(date).value_or(QString());
    layoutFrames(metrics);
    lastDate = date;
}

// Every dated message gets its own date row, even after one of the same date; an undated one has none.
void MessageDetailBodyModel::layoutFrames(const MessageLayoutMetrics &metrics) {
    const qreal width = metrics.width;
    dateFrame = date != lastDate ? QRectF(0, 0, width, dateRowHeight) : QRectF();
    const qreal top = dateFrame.bottom() + margin;
    const qreal avatarX = isOperator() ? margin : width - margin - avatarSide;
    iconFrame = QRectF(avatarX, top, avatarSide, avatarSide);
    const QSizeF text = metrics.textSize ? metrics.textSize(message, width * 0.5) : QSizeF();
    // Example, width 400, not the operator: avatar x is 345; text 100×30 gives a 140×70 bubble at
    // x 195. With no textSize the bubble is 40×40.
    const QSizeF bubble(text.width() + 2 * bubblePadding, text.height() + 2 * bubblePadding);
    const qreal bubbleX =
        isOperator() ? iconFrame.right() + margin : iconFrame.left() - margin - bubble.width();
    textFrame = QRectF(QPointF(bubbleX, top), bubble);
    cellHeight = std::max(iconFrame.bottom(), textFrame.bottom()) + margin;
}
