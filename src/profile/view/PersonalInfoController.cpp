/*
 * Runs the inbox table. Row counts, cells, keys and selection all read the model data of one view
 * model created with the controller, and loadData hands that view model to the base class's
 * request. A selected row builds a thread screen from its message and pushes it.
 */
#include "PersonalInfoController.h"

#include "MessageDetailController.h"
#include "PersonalInfoBodyCell.h"
#include "app/view/ScreenActions.h"
#include "platform/core/ListItems.h"
#include "profile/viewmodel/PersonalInfoBodyViewModel.h"

PersonalInfoController::PersonalInfoController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<PersonalInfoBodyViewModel>()) {}

PersonalInfoController::~PersonalInfoController() = default;

void PersonalInfoController::viewDidLoad() {
    // The base class's setup runs first; the row cell is registered here, before any dequeue.
    RefreshTableController::viewDidLoad();
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("inboxTable"));
    table->registerCell<PersonalInfoBodyCell>();
    table->setRowHeight(80);
}

// Every outcome ends the refresh and keeps what the list held unless a usable reply replaced it.
void PersonalInfoController::loadData() {
    loadRequest(*m_bodyViewModel);
}

int PersonalInfoController::numberOfRows(kit::TableView *, int) {
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *PersonalInfoController::cellForRow(kit::TableView *tableView,
                                                       const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<PersonalInfoBodyCell>(indexPath);
    // An index outside the data gives none, and the cell then keeps what it showed.
    cell->setItem(kit::itemAt(m_bodyViewModel->modelData, indexPath.row));
    return cell;
}

QString PersonalInfoController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_bodyViewModel->modelData, indexPath.row, &PersonalInfoBodyModel::messageId);
}

void PersonalInfoController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    const std::optional<PersonalInfoBodyModel> message =
        kit::itemAt(m_bodyViewModel->modelData, indexPath.row);
    // A row that is no longer in the data opens nothing.
    if (!message)
        return;
    auto *thread = new MessageDetailController();
    thread->setMessageId(message->messageId);
    thread->setTitle(message->subject);
    ScreenActions::push(this, thread);
}
