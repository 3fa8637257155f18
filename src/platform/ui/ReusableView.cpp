#include "platform/ui/ReusableView.h"

#include "platform/ui/ViewStyle.h"

#include <QMouseEvent>

namespace kit {

namespace {
int s_live = 0;
constexpr qreal kTapSlop = 8;
} // namespace

ReusableView::Counter::Counter() {
    ++s_live;
}
ReusableView::Counter::~Counter() {
    --s_live;
}

int ReusableView::liveCount() {
    return s_live;
}

void ReusableView::setBackgroundColor(const QColor &color) {
    ViewStyle::setBackgroundColor(this, color);
}

void ReusableView::cancelPress() {
    if (!m_pressed)
        return;
    m_pressed = false;
    update();
}

void ReusableView::trackPress(const QMouseEvent *event) {
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->globalPosition();
    m_pressedFrame = QRectF(event->globalPosition() - event->position(), QSizeF(size()));
}

bool ReusableView::endsTap(const QMouseEvent *event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton &&
                     (event->globalPosition() - m_pressPos).manhattanLength() <= kTapSlop &&
                     m_pressedFrame.contains(event->globalPosition());
    m_pressed = false;
    return tap;
}

} // namespace kit
