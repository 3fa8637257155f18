#include "HomeFooterBtn.h"

#include "app/model/Theme.h"
#include "platform/core/ImageLoader.h"

#include <QPainter>

namespace {
constexpr int iconTop = 5;
constexpr int titleGap = 5;
constexpr int titleHeight = 11;
} // namespace

HomeFooterBtn::HomeFooterBtn(const QString &title, QWidget *parent) : QAbstractButton(parent) {
    // A lone "&" in a server's category name is text, not a shortcut mark.
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    setAccessibleName(title);
    setFont(Theme::systemFont(11));
    setCursor(Qt::PointingHandCursor);
}

void HomeFooterBtn::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void HomeFooterBtn::setIconUrl(const QString &url) {
    kit::ImageLoader::shared().load(QUrl(url), this, [this](const QImage &image, const QUrl &) {
        m_image = image;
        update();
    });
}

QRect HomeFooterBtn::iconFrame() const {
    return QRect((width() - iconSize) / 2, iconTop, iconSize, iconSize);
}

QRect HomeFooterBtn::titleFrame() const {
    return QRect(0, iconFrame().bottom() + 1 + titleGap, width(), titleHeight);
}

void HomeFooterBtn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? Theme::themeColor() : Theme::white());
    painter.drawRoundedRect(QRectF(rect()), Theme::boxCornerRadius, Theme::boxCornerRadius);
    if (!m_image.isNull())
        painter.drawImage(iconFrame(), m_image);
    painter.setPen(m_selected ? Theme::white() : Theme::lightGray());
    painter.drawText(titleFrame(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
