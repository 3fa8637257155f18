/*
 * Centres the cell's built-in text label. setTitle sets the shown text and the spoken name
 * together.
 */
#include "TransferTypeBodyCell.h"

#include <QLabel>

TransferTypeBodyCell::TransferTypeBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    textLabel()->setAlignment(Qt::AlignCenter);
}

void TransferTypeBodyCell::setTitle(const QString &title) {
    textLabel()->setText(title);
    setAccessibleName(title);
}
