/*
 * Keeps a widget mask in the rounded shape, rebuilt on every radius, clipping or size change so
 * that it always fits the current rect.
 */
#include "BaseButton.h"

#include <QPainterPath>
#include <QRegion>

BaseButton::BaseButton(QWidget *parent) : QPushButton(parent) {}

void BaseButton::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    updateMask();
}

void BaseButton::setClipsToBounds(bool clips) {
    m_clipsToBounds = clips;
    updateMask();
}

void BaseButton::resizeEvent(QResizeEvent *event) {
    QPushButton::resizeEvent(event);
    updateMask();
}

void BaseButton::updateMask() {
    // With clipping off or a radius of zero or less, any earlier mask is removed and the whole
    // rect shows again.
    if (!m_clipsToBounds || m_cornerRadius <= 0) {
        clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
