/*
 * Paints a capsule button's backdrop image, title and arrow itself in paintEvent. setTitle fits
 * the button to the measured text plus margins and the arrow, then centres it horizontally on the
 * screen. titleRect and imageRect place the title and arrow side by side as one group.
 */
#include "SelectPlatformButton.h"

#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/Images.h"

#include <QFontMetricsF>
#include <QPainter>

SelectPlatformButton::SelectPlatformButton(QWidget *parent) : QPushButton(parent) {
    setFont(Theme::font(Theme::TextStyle::Body));
    setCursor(Qt::PointingHandCursor);
    setText(QStringLiteral("请选择平台"));
    setAccessibleName(text());
}

qreal SelectPlatformButton::titleWidth() const {
    // The huge bounding rectangle keeps the text on one line, so the result is its full
    // single-line width.
    return QFontMetricsF(font()).boundingRect(QRectF(0, 0, 1e6, 1e6), 0, text()).width();
}

void SelectPlatformButton::setTitle(const QString &title) {
    setText(title);
    setAccessibleName(title);
    // For a title 60 wide: 60 + 2 × 5 + 16 = 86, placed at x = (screenWidth − 86) / 2. The current
    // y and height are kept.
    const qreal width = titleWidth() + 2 * margin + imageWH;
    setGeometry(QRectF((screenWidth() - width) * 0.5, y(), width, height()).toRect());
    update();
}

QRectF SelectPlatformButton::titleRect() const {
    const qreal textWidth = titleWidth();
    // Title plus arrow span textWidth + imageWH and are centred, then shifted 2.5 right. With
    // width 86 and text 60: (86 − 60 − 16) / 2 + 2.5 = 7.5.
    return {(width() - textWidth - imageWH) * 0.5 + 2.5, 0, textWidth, qreal(height())};
}

QRectF SelectPlatformButton::imageRect() const {
    const QRectF title = titleRect();
    return {title.right(), (height() - imageWH) * 0.5, imageWH, imageWH};
}

void SelectPlatformButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), kit::Images::backdrop(QStringLiteral("MineAccountHistorySelectPlatformBack")));
    painter.setFont(font());
    painter.setPen(Theme::white());
    painter.drawText(titleRect(), Qt::AlignCenter, text());
    painter.drawPixmap(imageRect().toRect(), kit::Images::pixmap(QStringLiteral("RightArrowWhite"),
                                                                 QSize(int(imageWH), int(imageWH))));
}
