/*
 * Runs the record-type sheet. setItems stores the types, sizes the sheet to one row height per
 * type and reloads. Each row shows a type's value and is keyed by its key member. A tap hands a
 * copy of the type to didSelected, then closes the sheet.
 */
#include "TransferTypeController.h"

#include "TransferTypeBodyCell.h"
#include "platform/core/ListItems.h"
#include "platform/ui/TableView.h"

namespace {
const QString cellIdentifier = QStringLiteral("TransferTypeBodyCell");
} // namespace

TransferTypeController::TransferTypeController(QObject *parent)
    : AccountHistorySheetController(QStringLiteral("typeTableView"), parent) {}

void TransferTypeController::registerRows(kit::TableView *tableView) {
    tableView->registerCell<TransferTypeBodyCell>(cellIdentifier);
}

void TransferTypeController::setItems(const QList<TransferTypeBodyModel> &items) {
    m_items = items;
    // Four types give 50 × 4 = 200 points; an empty list gives a sheet of height 0.
    setSheetHeight(rowHeight * items.size());
    tableView()->reloadData();
}

int TransferTypeController::numberOfRows(kit::TableView *, int) {
    return int(m_items.size());
}

kit::TableViewCell *TransferTypeController::cellForRow(kit::TableView *tableView,
                                                       const kit::IndexPath &indexPath) {
    auto *cell =
        static_cast<TransferTypeBodyCell *>(tableView->dequeueReusableCell(cellIdentifier, indexPath));
    // A row outside the list leaves the reused cell's title as it was.
    if (indexPath.row >= 0 && indexPath.row < m_items.size())
        cell->setTitle(m_items.at(indexPath.row).value);
    return cell;
}

QString TransferTypeController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    // Each row's key is the key member of the type at that row.
    return kit::keyAt(m_items, indexPath.row, &TransferTypeBodyModel::key);
}

void TransferTypeController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_items.size())
        return;
    // The pick is copied first: the handler may replace what this sheet shows.
    const TransferTypeBodyModel picked = m_items.at(indexPath.row);
    if (didSelected)
        didSelected(picked);
    close();
}
