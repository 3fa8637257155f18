/*
 * Works out each column's width from its measured title, and the row's total width.
 */
#include "TransferTypeBodyModel.h"

void TransferTypeBodyModel::computeColumnWidths(const Measure &measure, qreal boxWidth) {
    titleWidth.clear();
    maxX = 0;
    qreal lblW = boxWidth * 0.25;
    for (const QString &title : std::as_const(titles)) {
        // Without a measure every title counts as 0 wide, so every column is a quarter of the box.
        lblW = qMax(lblW, (measure ? measure(title) : 0) + 2 * titleMargin);
        titleWidth.append(lblW);
        maxX += lblW;
    }
}
