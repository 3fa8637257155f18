/*
 * Runs the half-screen platform sheet, serving rows from items. A tap goes through didSelectRow to
 * didSelectPlatform. That moves the selected flag from selectedModel to the picked platform,
 * passes the platform to didSelected, redraws and closes. Because items and selectedModel are
 * shared pointers, the flags change on the same objects the caller holds.
 */
#include "SelectPlatformController.h"

#include "SelectPlatformBodyCell.h"
#include "app/view/ScreenMetrics.h"
#include "platform/core/ListItems.h"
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
    // QList::value gives a null pointer for a row outside the list. setItem ignores a null
    // pointer, so the reused cell keeps what it showed before.
    cell->setItem(items.value(indexPath.row));
    return cell;
}

// A platform by its id; "全部", which has none, by its code.
QString SelectPlatformController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(items, indexPath.row, [](const Platform &platform) {
        return platform->id.isEmpty() ? platform->systemCode : platform->id;
    });
}

void SelectPlatformController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    // An out-of-range row gives a null pointer, and nothing is picked.
    if (const Platform platform = items.value(indexPath.row))
        didSelectPlatform(platform);
}

void SelectPlatformController::didSelectPlatform(const Platform &platform) {
    // The old flag is cleared before the new one is set. That leaves one platform ticked, and
    // re-picking the same platform leaves it ticked.
    if (selectedModel)
        selectedModel->isSelected = false;
    platform->isSelected = true;
    selectedModel = platform;
    if (didSelected)
        didSelected(platform);
    // The reload comes before close, so the tick moves from the old row to the new one.
    tableView()->reloadData();
    close();
}
