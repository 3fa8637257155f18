/*
 * Draws a centred row of page dots, the current page's in its own colour, and keeps an accessible
 * description of the form current/total. The control ignores the mouse. Each change drops the
 * cached dot picture and asks for a repaint, and paintEvent redraws the picture only when it is
 * missing or the size or pixel ratio has changed.
 */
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
    // Keeps the current page in range: cutting 5 pages to 3 moves page 4 to page 2, and zero pages
    // leave it at 0.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    updateGeometry();
    updateDescription();
    redraw();
}

void PageControl::setCurrentPage(int page) {
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    updateDescription();
    redraw();
}

void PageControl::setPageIndicatorTintColor(const QColor &color) {
    m_tint = color;
    redraw();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color) {
    m_currentTint = color;
    redraw();
}

void PageControl::redraw() {
    m_dots = QPixmap();
    update();
}

QSize PageControl::sizeHint() const {
    // 3 pages give 3·7 + 2·9 = 39 pixels by 26.
    return QSize(m_pages > 0 ? m_pages * dot + (m_pages - 1) * gap : 0, controlHeight);
}

void PageControl::updateDescription() {
    setAccessibleDescription(m_pages > 0 ? QStringLiteral("%1/%2").arg(m_current + 1).arg(m_pages)
                                         : QString());
}

// The dots lie over a scrolling picture and are painted again with each of its frames: they are drawn once
// into a picture of their own, which each paint copies.
void PageControl::paintEvent(QPaintEvent *) {
    if (m_pages == 0 || size().isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_dots.isNull() || m_dots.size() != size() * ratio || m_dots.devicePixelRatio() != ratio)
        m_dots = drawDots(ratio);
    QPainter(this).drawPixmap(0, 0, m_dots);
}

QPixmap PageControl::drawDots(qreal ratio) const {
    QPixmap dots(size() * ratio);
    dots.setDevicePixelRatio(ratio);
    dots.fill(Qt::transparent);
    QPainter painter(&dots);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Centres the row: in a control 100 wide, left is (100 − 39) / 2 = 30, and dot i starts at 30
    // + 16i.
    const int left = (width() - sizeHint().width()) / 2;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? m_currentTint : m_tint);
        painter.drawEllipse(QRectF(left + i * (dot + gap), (height() - dot) / 2.0, dot, dot));
    }
    return dots;
}

} // namespace kit
