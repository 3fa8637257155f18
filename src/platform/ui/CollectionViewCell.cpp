/*
 * Gives every cell a content widget kept the size of the cell, reruns the subclass layout after
 * each resize, and emits tapped when endsTap accepts a release after trackPress saw the press.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/CellAccessible.h"

#include <QMouseEvent>

namespace kit {

CollectionViewCell::CollectionViewCell(QWidget *parent) : ReusableView(parent) {
    CellAccessible::installFactory();
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void CollectionViewCell::resizeEvent(QResizeEvent *event) {
    ReusableView::resizeEvent(event);
    m_contentView->setGeometry(rect());
    layoutSubviews();
}

void CollectionViewCell::mousePressEvent(QMouseEvent *event) {
    trackPress(event);
}

void CollectionViewCell::mouseReleaseEvent(QMouseEvent *event) {
    if (endsTap(event))
        Q_EMIT tapped();
}

} // namespace kit
