/*
 * Loads the backdrop artwork once and crops it to the box around its fully opaque pixels. Each
 * repaint stretches that crop over the whole widget.
 */
#include "LoginBackdropView.h"

#include "platform/ui/Images.h"

#include <QPainter>

LoginBackdropView::LoginBackdropView(const QString &imageName, QWidget *parent) : QWidget(parent) {
    const QImage image = kit::Images::pixmap(imageName, QSize(64, 64)).toImage();
    m_image = image.copy(drawnRect(image));
}

void LoginBackdropView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(rect(), m_image);
}

QRect LoginBackdropView::drawnRect(const QImage &image) {
    // The box starts empty and grows by each pixel with alpha 255, so an image with no such pixel
    // gives an empty rect.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}
