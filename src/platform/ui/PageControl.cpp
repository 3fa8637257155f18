#include "platform/ui/PageControl.h"

#include <QPainter>

namespace kit {

namespace {
constexpr int dot = 7;
constexpr int gap = 9;
constexpr int controlHeight = 26;
} // namespace

PageControl::PageControl(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    updateDescription();
}

void PageControl::setNumberOfPages(int pages) {
    m_pages = qMax(0, pages);
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    updateGeometry();
    updateDescription();
    update();
}

void PageControl::setCurrentPage(int page) {
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    updateDescription();
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color) {
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color) {
    m_currentTint = color;
    update();
}

QSize PageControl::sizeHint() const {
    return QSize(m_pages > 0 ? m_pages * dot + (m_pages - 1) * gap : 0, controlHeight);
}

void PageControl::updateDescription() {
    setAccessibleDescription(m_pages > 0 ? QStringLiteral("%1/%2").arg(m_current + 1).arg(m_pages)
                                         : QString());
}

void PageControl::paintEvent(QPaintEvent *) {
    if (m_pages == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int left = (width() - sizeHint().width()) / 2;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentTint : m_tint);
        painter.drawEllipse(QRectF(left + i * (dot + gap), (height() - dot) / 2.0, dot, dot));
    }
}

} // namespace kit
