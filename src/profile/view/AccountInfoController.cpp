/*
 * Drives the account-info table. The rows come from a bundled file loaded by the fill view model,
 * and their values come from a request that the value view model runs over the same items. Tapping
 * an enabled row pushes an editor for it and records the row, so the table is reloaded when the
 * screen appears again. An editor whose save outcome is unknown triggers a fresh request.
 */
#include "AccountInfoController.h"

#include "AccountInfoBodyCell.h"
#include "ChangeInfoController.h"
#include "app/view/ScreenActions.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "platform/core/ListItems.h"
#include "profile/viewmodel/AccountInfoFillViewModel.h"

AccountInfoController::AccountInfoController(QObject *parent)
    : BaseTableController(kit::TableView::Style::Plain, parent),
      m_fillViewModel(std::make_shared<AccountInfoFillViewModel>()),
      m_valueViewModel(std::make_shared<AccountInfoValueViewModel>()) {}

AccountInfoController::~AccountInfoController() = default;

void AccountInfoController::viewDidLoad() {
    BaseTableController::viewDidLoad();
    setTitle(QStringLiteral("账户信息"));
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("accountInfoTable"));
    table->registerCell<AccountInfoBodyCell>();
    table->setRowHeight(50);
    m_fillViewModel->loadBundledJSON([this] { didLoadRows(); });
}

// The profile is asked for once per opening (and after a save whose reply was lost); the table shows the
// file's values until it answers, and keeps them where it fails.
void AccountInfoController::didLoadRows() {
    // The table is reloaded before the request, so the file's values show at once.
    tableView()->reloadData();
    m_valueViewModel->items = m_fillViewModel->modelData;
    loadValues();
}

void AccountInfoController::loadValues() {
    // Runs without showing progress or errors; the table is reloaded whatever the outcome.
    ScreenActions::runQuietly(this, *m_valueViewModel,
                              [this](const RequestOutcome &) { tableView()->reloadData(); });
}

void AccountInfoController::viewWillAppear(bool animated) {
    BaseTableController::viewWillAppear(animated);
    // Returning from a pushed editor reloads the whole table, so the edited row shows its new
    // value.
    if (m_reloadRow)
        tableView()->reloadData();
}

int AccountInfoController::numberOfRows(kit::TableView *, int) {
    return int(m_fillViewModel->modelData.size());
}

kit::TableViewCell *AccountInfoController::cellForRow(kit::TableView *tableView,
                                                      const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<AccountInfoBodyCell>(indexPath);
    // A row beyond the list gives no item, and the cell then keeps what it showed before.
    cell->setItem(kit::itemAt(m_fillViewModel->modelData, indexPath.row).value_or(nullptr));
    return cell;
}

QString AccountInfoController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_fillViewModel->modelData, indexPath.row, &AccountInfoFillModel::key);
}

void AccountInfoController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    const std::shared_ptr<AccountInfoFillModel> item =
        kit::itemAt(m_fillViewModel->modelData, indexPath.row).value_or(nullptr);
    // A missing item or a disabled row opens nothing.
    if (!item || item->isDisable)
        return;
    auto *editor = new ChangeInfoController();
    editor->setItem(item);
    // Asked again so that the row shows what the platform holds, whichever way the lost save went.
    connect(editor, &ChangeInfoController::saveOutcomeUnknown, this, &AccountInfoController::loadValues);
    // The row is recorded only when the push succeeds.
    if (ScreenActions::push(this, editor))
        m_reloadRow = indexPath.row;
}
