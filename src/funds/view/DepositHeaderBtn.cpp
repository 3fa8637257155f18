/*
 * Paints one category tile: a white rounded box with the icon centred near the top and the title
 * in a band near the bottom, outlined in the theme colour only while selected. setCategory and
 * setSelected only store state and ask for a repaint, and paintEvent reads the frames from the
 * current size each time.
 */
#include "DepositHeaderBtn.h"

#include "app/model/Theme.h"
#include "platform/ui/Images.h"

#include <QPainter>

namespace {
constexpr int iconTop = 15;
constexpr int titleHeight = 13;
constexpr int titleBottomGap = 23;
constexpr qreal borderWidth = 2;
} // namespace

DepositHeaderBtn::DepositHeaderBtn(const QString &title, const QString &imageName, QWidget *parent)
    : QAbstractButton(parent) {
    setCategory(title, imageName);
    setFont(Theme::font(Theme::TextStyle::Caption));
    setCursor(Qt::PointingHandCursor);
}

void DepositHeaderBtn::setCategory(const QString &title, const QString &imageName) {
    m_imageName = imageName;
    // A lone "&" in a server's category name is text, not a shortcut mark.
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    setAccessibleName(title);
    update();
}

void DepositHeaderBtn::setSelected(bool selected) {
    m_selected = selected;
    update();
}

QPixmap DepositHeaderBtn::iconPixmap() const {
    return kit::Images::pixmap(m_imageName, QSize(iconSide, iconSide));
}

QRect DepositHeaderBtn::iconFrame() const {
    // Centred across the width: a tile 80 wide puts the 22-pixel icon at x = (80 - 22) / 2 = 29.
    return QRect((width() - iconSide) / 2, iconTop, iconSide, iconSide);
}

QRect DepositHeaderBtn::titleFrame() const {
    return QRect(0, height() - titleBottomGap, width(), titleHeight);
}

void DepositHeaderBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile =
        QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.setPen(m_selected ? QPen(Theme::themeColor(), borderWidth) : Qt::NoPen);
    painter.setBrush(Theme::white());
    painter.drawRoundedRect(tile, Theme::boxCornerRadius, Theme::boxCornerRadius);
    const QPixmap icon = iconPixmap();
    if (!icon.isNull())
        painter.drawPixmap(iconFrame(), icon);
    painter.setPen(Theme::black());
    // TextShowMnemonic draws the doubled "&&" from setCategory as one "&".
    painter.drawText(titleFrame(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
