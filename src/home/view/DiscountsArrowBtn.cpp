/*
 * Paints its own row: light-gray text at the left and a 16-pixel arrow centred at the right edge.
 * The arrow is turned a quarter turn while setTurned(true) holds. setTurned repaints at once.
 * sizeHint leaves room for the text, a 10-pixel gap and the arrow, at a fixed height of 35.
 */
#include "DiscountsArrowBtn.h"

#include "app/model/Theme.h"
#include "platform/ui/Images.h"

#include <QPainter>

namespace {
const QString arrowImage = QStringLiteral("RightArrowGray");
constexpr int arrowSize = 16;
} // namespace

DiscountsArrowBtn::DiscountsArrowBtn(QWidget *parent) : QAbstractButton(parent) {
    setText(QStringLiteral("查看详情"));
    setFont(Theme::font(Theme::TextStyle::Body));
    setCursor(Qt::PointingHandCursor);
}

void DiscountsArrowBtn::setTurned(bool turned) {
    m_turned = turned;
    update();
}

QSize DiscountsArrowBtn::sizeHint() const {
    // Text 56 wide gives 56 + 10 + 16 = 82 by 35.
    return {fontMetrics().horizontalAdvance(text()) + 10 + arrowSize, 35};
}

void DiscountsArrowBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Theme::lightGray());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    const QPixmap arrow = kit::Images::pixmap(arrowImage, QSize(arrowSize, arrowSize));
    // Moving the origin to the arrow's centre lets the rotation turn it in place. Drawing at (−8,
    // −8) then puts the pixmap back around that centre.
    painter.translate(width() - arrowSize / 2.0, height() / 2.0);
    // A quarter turn clockwise makes the right arrow point down.
    if (m_turned)
        painter.rotate(90);
    painter.drawPixmap(QPointF(-arrowSize / 2.0, -arrowSize / 2.0), arrow);
}
