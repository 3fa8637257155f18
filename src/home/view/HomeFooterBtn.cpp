/*
 * Draws a category button of the strip by hand: a rounded box, in the theme colour when selected
 * and white otherwise, with the icon centred near the top and the title in a fixed band below it.
 * The icon comes from the shared image loader. A reply is dropped when the button's address has
 * changed since it was asked for.
 */
#include "HomeFooterBtn.h"

#include "app/model/Theme.h"
#include "platform/core/ImageLoader.h"

#include <QPainter>

namespace {
constexpr int iconTop = 5;
constexpr int titleGap = 5;
constexpr int titleHeight = 11;
} // namespace

HomeFooterBtn::HomeFooterBtn(const QString &title, QWidget *parent)
    : SegmentButton(title, Style::Capsule, Theme::TextStyle::Caption, parent) {}

void HomeFooterBtn::setIconUrl(const QString &url) {
    if (url == m_iconUrl)
        return;
    m_iconUrl = url;
    // The old image is cleared first, so the button paints its name alone until the new address
    // answers instead of keeping the previous category's icon.
    m_image = QImage();
    update();
    kit::ImageLoader::shared().load(QUrl(url), this, [this, url](const QImage &image, const QUrl &) {
        // An icon asked for before the category's address changed arrives too late to be shown.
        if (url != m_iconUrl)
            return;
        m_image = image;
        update();
    });
}

QRect HomeFooterBtn::iconFrame() const {
    return QRect((width() - iconSize) / 2, iconTop, iconSize, iconSize);
}

QRect HomeFooterBtn::titleFrame() const {
    // QRect::bottom() is top plus height minus one, hence the added one. With the icon at 5 and 23
    // high, its bottom is 27 and the title band starts at 33.
    return QRect(0, iconFrame().bottom() + 1 + titleGap, width(), titleHeight);
}

void HomeFooterBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isSelected() ? Theme::themeColor() : Theme::white());
    painter.drawRoundedRect(QRectF(rect()), Theme::boxCornerRadius, Theme::boxCornerRadius);
    if (!m_image.isNull())
        painter.drawImage(iconFrame(), m_image);
    painter.setPen(isSelected() ? Theme::white() : Theme::lightGray());
    painter.drawText(titleFrame(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
