#include "NoticeController.h"

#include "home/view/NoticeBodyCell.h"
#include "home/view/NoticeHeaderView.h"
#include "platform/core/ListItems.h"
#include "platform/ui/TableView.h"

NoticeController::NoticeController(QObject *parent)
    : BaseTableController(kit::TableView::Style::Plain, parent) {}

void NoticeController::viewDidLoad() {
    BaseTableController::viewDidLoad();
    setTitle(QStringLiteral("最新公告"));
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("noticeTable"));
    table->setTableHeaderView(headerView());
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    table->registerCell<NoticeBodyCell>();
}

NoticeHeaderView *NoticeController::headerView() {
    if (!m_headerView) {
        m_headerView = new NoticeHeaderView;
        m_headerView->setSectionClicked(
            [this](const HomeAnnouncementsSectionModel &section) { showSection(section); });
    }
    return m_headerView;
}

void NoticeController::setSections(const QList<HomeAnnouncementsSectionModel> &sections) {
    // The header and the table exist before the first category is selected into them.
    loadViewIfNeeded();
    m_sections = sections;
    headerView()->setSections(sections);
    tableView()->reloadData();
}

void NoticeController::showSection(const HomeAnnouncementsSectionModel &section) {
    m_selectedSection = section;
    tableView()->reloadData();
}

std::shared_ptr<HomeAnnouncementsModel> NoticeController::itemAt(int row) const {
    return kit::itemAt(m_selectedSection.items, row).value_or(nullptr);
}

int NoticeController::numberOfRows(kit::TableView *, int) {
    return int(m_selectedSection.items.size());
}

kit::TableViewCell *NoticeController::cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<NoticeBodyCell>(indexPath);
    cell->setItem(itemAt(indexPath.row));
    return cell;
}

// An announcement has no id: its date and title name it (the list tells apart two that repeat both).
QString NoticeController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_selectedSection.items, indexPath.row,
                      [](const std::shared_ptr<HomeAnnouncementsModel> &item) -> QString {
                          return item ? item->start_date + u'|' + item->title : QString();
                      });
}

// The cell stores the height when it is filled; a row asked for before its cell is measured the same way.
std::optional<qreal> NoticeController::heightForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    const std::shared_ptr<HomeAnnouncementsModel> item = itemAt(indexPath.row);
    if (!item)
        return 0;
    item->height = NoticeBodyCell::rowHeight(*item);
    return item->height;
}
