#include "RemoteImageView.h"

#include "platform/core/ImageLoader.h"

#include <QPainter>
#include <QPixmapCache>

namespace kit {

namespace {
// A picture shown again at the same size (a reused cell, the carousel's next round) is scaled only once: the
// scaled copies live in the application's pixmap cache, under the picture's identity and the size.
QPixmap scaledOnce(const QImage &image, QSize pixels, qreal ratio) {
    const QString key = QStringLiteral("kit.RemoteImageView:%1:%2x%3@%4")
                            .arg(image.cacheKey())
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(ratio);
    QPixmap scaled;
    if (QPixmapCache::find(key, &scaled))
        return scaled;
    scaled = QPixmap::fromImage(image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    scaled.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, scaled);
    return scaled;
}
} // namespace

RemoteImageView::RemoteImageView(QWidget *parent) : QWidget(parent) {}

void RemoteImageView::setImageUrl(const QUrl &url) {
    setImageUrl(url, ImageLoader::Storage::Cached);
}

void RemoteImageView::setImageUrl(const QUrl &url, ImageLoader::Storage storage) {
    m_url = url;
    display(QImage());
    if (url.isEmpty())
        return;
    ImageLoader::shared().load(
        url, this,
        [this](const QImage &image, const QUrl &replyUrl) {
            if (replyUrl != m_url)
                return; // an older request: the view has moved on
            display(image);
            Q_EMIT imageLoaded(replyUrl, image);
        },
        storage);
}

void RemoteImageView::setImage(const QImage &image) {
    m_url.clear();
    display(image);
}

void RemoteImageView::setContentMode(ContentMode mode) {
    m_contentMode = mode;
    update();
}

void RemoteImageView::setPlaceholderColor(const QColor &color) {
    m_placeholderColor = color;
    update();
}

void RemoteImageView::display(const QImage &image) {
    m_image = image;
    m_scaled = QPixmap();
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

// A filling picture without transparency hides the whole view: the placeholder under it would be painted for
// nothing on every frame of a scroll.
bool RemoteImageView::pictureCovers() const {
    return !m_image.isNull() && !m_image.hasAlphaChannel() && m_contentMode != ContentMode::ScaleAspectFit;
}

void RemoteImageView::paintEvent(QPaintEvent *) {
    const bool placeholder =
        m_placeholderColor.isValid() && m_placeholderColor.alpha() > 0 && !pictureCovers();
    if (m_image.isNull() && !placeholder)
        return;
    QPainter painter(this);
    if (placeholder)
        painter.fillRect(rect(), m_placeholderColor);
    if (m_image.isNull())
        return;
    const QRectF target = targetRect();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (target.size() * ratio).toSize();
    // Scrolling repaints many times at one size: scale once and keep the result until picture or size change.
    if (m_scaled.isNull() || m_scaled.size() != pixels)
        m_scaled = scaledOnce(m_image, pixels, ratio);
    painter.setClipRect(rect());
    painter.drawPixmap(target.topLeft(), m_scaled);
}

} // namespace kit
