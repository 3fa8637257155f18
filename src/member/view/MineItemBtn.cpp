#include "MineItemBtn.h"

#include "app/model/Theme.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int imageSide = 30;
constexpr int spacing = 3;
constexpr int titleHeight = 11;

} // namespace

MineItemBtn::MineItemBtn(QWidget *parent) : QAbstractButton(parent) {
    setFont(Theme::font(Theme::TextStyle::Caption));
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, Theme::black());
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QRect MineItemBtn::imageRect() const {
    return {(width() - imageSide) / 2, spacing, imageSide, imageSide};
}

QRect MineItemBtn::titleRect() const {
    const int top = icon().isNull() ? spacing : imageRect().bottom() + 1 + spacing;
    return {0, top, width(), titleHeight};
}

void MineItemBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (!icon().isNull())
        icon().paint(&painter, imageRect());
    painter.setPen(palette().color(QPalette::ButtonText));
    // The title may be a little wider than the button's box, as on the phone; it is not clipped to it.
    painter.drawText(titleRect(), Qt::AlignCenter | Qt::TextDontClip, text());
}
