#include "SelectPlatformController.h"

#include "SelectPlatformBodyCell.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/TableView.h"

namespace {
const QString cellIdentifier = QStringLiteral("SelectPlatformBodyCell");
} // namespace

SelectPlatformController::SelectPlatformController(QObject *parent)
    : AccountHistorySheetController(QStringLiteral("platformTableView"), parent) {
    setSheetHeight(screenHeight() * 0.5);
}

void SelectPlatformController::registerRows(kit::TableView *tableView) {
    tableView->registerCell<SelectPlatformBodyCell>(cellIdentifier);
}

int SelectPlatformController::numberOfRows(kit::TableView *, int) {
    return int(items.size());
}

kit::TableViewCell *SelectPlatformController::cellForRow(kit::TableView *tableView,
                                                         const kit::IndexPath &indexPath) {
    auto *cell =
        static_cast<SelectPlatformBodyCell *>(tableView->dequeueReusableCell(cellIdentifier, indexPath));
    cell->setItem(items.value(indexPath.row));
    return cell;
}

void SelectPlatformController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    if (const Platform platform = items.value(indexPath.row))
        didSelectPlatform(platform);
}

void SelectPlatformController::didSelectPlatform(const Platform &platform) {
    if (selectedModel)
        selectedModel->isSelected = false;
    platform->isSelected = true;
    selectedModel = platform;
    if (didSelected)
        didSelected(platform);
    tableView()->reloadData();
    close();
}
