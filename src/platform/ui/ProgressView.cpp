/*
 * Paints a track that fills the widget and, over it, a bar from the left whose width is the
 * progress fraction. Both share the alpha, and the widget ignores the mouse.
 */
#include "platform/ui/ProgressView.h"

#include <QPainter>

namespace kit {

ProgressView::ProgressView(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressView::setProgress(double progress) {
    m_progress = qBound(0.0, progress, 1.0);
    update();
}

void ProgressView::setAlpha(double alpha) {
    m_alpha = qBound(0.0, alpha, 1.0);
    update();
}

void ProgressView::setTrackTintColor(const QColor &color) {
    m_trackColor = color;
    update();
}

void ProgressView::setProgressTintColor(const QColor &color) {
    m_progressColor = color;
    update();
}

void ProgressView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setOpacity(m_alpha);
    painter.fillRect(rect(), m_trackColor);
    // Width 200 at progress 0.25 fills 50 pixels.
    painter.fillRect(QRectF(0, 0, width() * m_progress, height()), m_progressColor);
}

} // namespace kit
