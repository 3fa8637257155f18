#include "PersonalInfoController.h"

#include "MessageDetailController.h"
#include "PersonalInfoBodyCell.h"
#include "platform/ui/NavigationController.h"
#include "profile/viewmodel/PersonalInfoBodyViewModel.h"

namespace {
const QString cellIdentifier = QStringLiteral("PersonalInfoBodyCell");
}

PersonalInfoController::PersonalInfoController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<PersonalInfoBodyViewModel>()) {}

PersonalInfoController::~PersonalInfoController() = default;

void PersonalInfoController::viewDidLoad() {
    RefreshTableController::viewDidLoad();
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("inboxTable"));
    table->registerCell<PersonalInfoBodyCell>(cellIdentifier);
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
    auto *cell =
        static_cast<PersonalInfoBodyCell *>(tableView->dequeueReusableCell(cellIdentifier, indexPath));
    const QList<PersonalInfoBodyModel> &messages = m_bodyViewModel->modelData;
    const bool inList = indexPath.row >= 0 && indexPath.row < messages.size();
    cell->setItem(inList ? std::optional(messages.at(indexPath.row)) : std::nullopt);
    return cell;
}

void PersonalInfoController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    const QList<PersonalInfoBodyModel> &messages = m_bodyViewModel->modelData;
    kit::NavigationController *navigation = navigationController();
    if (indexPath.row < 0 || indexPath.row >= messages.size() || !navigation)
        return;
    const PersonalInfoBodyModel &message = messages.at(indexPath.row);
    auto *thread = new MessageDetailController();
    thread->setMessageId(message.messageId);
    thread->setTitle(message.subject);
    navigation->pushViewController(thread, true);
}
