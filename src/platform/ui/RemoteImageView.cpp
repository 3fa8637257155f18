#include "RemoteImageView.h"

#include "platform/core/ImageLoader.h"

#include <QPainter>

namespace kit {

RemoteImageView::RemoteImageView(QWidget *parent) : QWidget(parent) {}

void RemoteImageView::setImageUrl(const QUrl &url) {
    m_url = url;
    display(QImage());
    if (url.isEmpty())
        return;
    ImageLoader::shared().load(url, this, [this](const QImage &image, const QUrl &replyUrl) {
        if (replyUrl != m_url)
            return; // an older request: the view has moved on
        display(image);
        Q_EMIT imageLoaded(replyUrl, image);
    });
}

void RemoteImageView::setImage(const QImage &image) {
    m_url.clear();
    display(image);
}

void RemoteImageView::setContentMode(ContentMode mode) {
    m_contentMode = mode;
    update();
}

void RemoteImageView::display(const QImage &image) {
    m_image = image;
    update();
}

QRectF RemoteImageView::targetRect() const {
    const QRectF bounds = rect();
    if (m_contentMode == ContentMode::ScaleToFill || m_image.isNull())
        return bounds;
    QSizeF size = m_image.size();
    size.scale(bounds.size(), m_contentMode == ContentMode::ScaleAspectFit ? Qt::KeepAspectRatio
                                                                           : Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), size);
    target.moveCenter(bounds.center());
    return target;
}

void RemoteImageView::paintEvent(QPaintEvent *) {
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    painter.drawImage(targetRect(), m_image);
}

} // namespace kit
