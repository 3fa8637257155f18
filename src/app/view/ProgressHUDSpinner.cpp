/*
 * Draws twelve strokes around the centre and advances the brightest one every 80 ms while the
 * widget is shown.
 */
#include "ProgressHUDSpinner.h"

#include "app/model/Theme.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kStrokes = 12;
}

ProgressHUDSpinner::ProgressHUDSpinner(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("progressHUDSpinner"));
    setAccessibleName(QStringLiteral("加载中"));
    m_timer->setInterval(80);
    // m_step wraps from 11 back to 0, and each step triggers a repaint.
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kStrokes;
        update();
    });
}

void ProgressHUDSpinner::showEvent(QShowEvent *) {
    m_timer->start();
}

void ProgressHUDSpinner::hideEvent(QHideEvent *) {
    m_timer->stop();
}

void ProgressHUDSpinner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect().center());
    const qreal radius = qMin(width(), height()) / 2.0;
    for (int i = 0; i < kStrokes; ++i) {
        QColor color = Theme::white();
        // Alpha ranges from 0.25 to 1.0. With m_step 3, stroke 3 gets 0.25, while stroke 2 gets
        // (12 + 2 - 3) % 12 = 11 and so 1.0; the brightest stroke therefore sits just behind the
        // faintest.
        color.setAlphaF(0.25 + 0.75 * ((kStrokes + i - m_step) % kStrokes) / (kStrokes - 1.0));
        painter.setPen(QPen(color, radius / 5.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(360.0 / kStrokes);
    }
}
