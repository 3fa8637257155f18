#include "platform/ui/CollectionViewCell.h"

#include <QMouseEvent>

namespace kit {

namespace {
constexpr qreal kTapSlop = 8;
}

CollectionViewCell::CollectionViewCell(QWidget *parent) : ReusableView(parent) {
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void CollectionViewCell::resizeEvent(QResizeEvent *event) {
    ReusableView::resizeEvent(event);
    m_contentView->setGeometry(rect());
    layoutSubviews();
}

void CollectionViewCell::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return ReusableView::mousePressEvent(event);
    m_pressed = true;
    m_pressPos = event->globalPosition();
}

void CollectionViewCell::mouseReleaseEvent(QMouseEvent *event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton &&
                     (event->globalPosition() - m_pressPos).manhattanLength() <= kTapSlop &&
                     rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tap)
        Q_EMIT tapped();
}

} // namespace kit
