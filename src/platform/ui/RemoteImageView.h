#pragma once

#include "platform/core/ImageLoader.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace kit {

// An image view that shows a remote image. It remembers the address it asked for last, so a late reply
// for an earlier address (a reused cell) never replaces the image of the newer one.
class RemoteImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill };

    explicit RemoteImageView(QWidget *parent = nullptr);

    // Clears the shown image, then loads `url`; an invalid or non-http(s) address leaves the view empty.
    void setImageUrl(const QUrl &url);
    // The same, keeping the image where `storage` allows (memory-only: in this view alone).
    void setImageUrl(const QUrl &url, ImageLoader::Storage storage);
    QUrl imageUrl() const { return m_url; }

    QImage image() const { return m_image; }
    // Shows a local image and forgets any address asked for before.
    void setImage(const QImage &image);

    // The picture as last painted: scaled once per picture and painted size, not on every paint.
    QPixmap scaledImage() const { return m_scaled; }

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

    // The colour shown wherever no picture is: before one arrives, when there is none, and around or under
    // a picture that leaves part of the view uncovered or see-through. The view paints it itself and stays
    // see-through to Qt: a grid of opaque pictures would cut the grid's paint region into pieces, which
    // Qt then walks for every widget it paints, at a cost far above painting the colour under a picture.
    void setPlaceholderColor(const QColor &color);
    QColor placeholderColor() const { return m_placeholderColor; }

Q_SIGNALS:
    // The reply for the current address arrived (`image` is null when it failed).
    void imageLoaded(const QUrl &url, const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void display(const QImage &image);
    QRectF targetRect() const;
    bool pictureCovers() const;

    QUrl m_url;
    QImage m_image;
    QPixmap m_scaled;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    QColor m_placeholderColor;
};

} // namespace kit
