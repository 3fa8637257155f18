/*
 * Shows a bound account's details as a plain table of label/value lines with no separators.
 * setItem turns the account into five lines held in m_items. numberOfRows, cellForRow and
 * keyForRow all read that list. The table reloads at once when its view already exists; otherwise
 * it reads the lines on its first layout.
 */
#include "BankInfoController.h"

#include "funds/view/BankInfoBodyCell.h"
#include "platform/core/ListItems.h"
#include "platform/ui/TableView.h"

namespace {
// The fixed height of every detail line, in points, applied in viewDidLoad.
constexpr int rowHeight = 75;
} // namespace

BankInfoController::BankInfoController(QObject *parent)
    : BaseTableController(kit::TableView::Style::Plain, parent) {}

// The lines may be there before the view: the table must know their cell from its first layout on.
void BankInfoController::loadView() {
    BaseTableController::loadView();
    tableView()->registerCell<BankInfoBodyCell>();
}

void BankInfoController::viewDidLoad() {
    BaseTableController::viewDidLoad();
    setTitle(QStringLiteral("银行信息"));
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("bankInfoTable"));
    table->setRowHeight(rowHeight);
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
}

// The holder's name, the default mark and the bank type are not shown.
void BankInfoController::setItem(const std::shared_ptr<BankAccountBodyModel> &item) {
    if (!item)
        return;
    m_item = item;
    // Five lines in this fixed order, which is their order on screen; the earlier list is replaced
    // whole.
    m_items = {{QStringLiteral("银行名称"), item->bankName},
               {QStringLiteral("银行账号"), item->bankAccountNumber},
               {QStringLiteral("开户省"), item->province},
               {QStringLiteral("开户市"), item->city},
               {QStringLiteral("分行名称"), item->branch}};
    // Before loadView there is no table to reload.
    if (isViewLoaded())
        tableView()->reloadData();
}

int BankInfoController::numberOfRows(kit::TableView *, int) {
    return int(m_items.size());
}

kit::TableViewCell *BankInfoController::cellForRow(kit::TableView *tableView,
                                                   const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<BankInfoBodyCell>(indexPath);
    // The optional from itemAt goes straight to the cell, which leaves its labels unchanged when
    // it is empty.
    cell->setItem(kit::itemAt(m_items, indexPath.row));
    return cell;
}

QString BankInfoController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    // Rows are keyed by their label, and the five labels all differ, so each row keeps a distinct
    // key.
    return kit::keyAt(m_items, indexPath.row, &BankInfoBodyModel::label);
}
