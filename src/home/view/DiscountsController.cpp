#include "DiscountsController.h"

#include "app/view/ScreenActions.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "home/view/DiscountsBodyCell.h"
#include "home/view/DiscountsHeaderView.h"
#include "home/view/DiscountsWebDetailsView.h"
#include "home/viewmodel/DiscountsAddViewModel.h"
#include "platform/core/ListItems.h"

DiscountsController::DiscountsController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<DiscountsBodyViewModel>()),
      m_addViewModel(std::make_shared<DiscountsAddViewModel>()),
      m_detailsFactory([](QWidget *parent) { return new DiscountsWebDetailsView(parent); }) {}

DiscountsController::~DiscountsController() = default;

void DiscountsController::viewDidLoad() {
    RefreshTableController::viewDidLoad();
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("discountsTable"));
    table->setTableHeaderView(headerView());
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    table->registerCell(kit::reuseIdentifier<DiscountsBodyCell>(), [this] { return makeCell(); });
}

DiscountsHeaderView *DiscountsController::headerView() {
    if (!m_headerView) {
        m_headerView = new DiscountsHeaderView;
        m_headerView->setClickedHandler([this](int index) { showCategory(index); });
    }
    return m_headerView;
}

DiscountsBodyCell *DiscountsController::makeCell() {
    auto *cell = new DiscountsBodyCell(m_detailsFactory);
    m_cells.append(cell);
    return cell;
}

void DiscountsController::showCategory(int index) {
    m_currentIndex = index;
    tableView()->reloadData();
}

// The refresh ends on every outcome; a new list is shown after didLoadPromotions has run.
void DiscountsController::loadData() {
    loadRequest(*m_bodyViewModel, drawingOnSuccess([this] { didLoadPromotions(); }));
}

void DiscountsController::didLoadPromotions() {
    const QList<DiscountsBodySectionModel> &sections = m_bodyViewModel->modelData;
    // The bar and the list show the same category: one that is gone gives way to the first.
    if (m_currentIndex < 0 || m_currentIndex >= sections.size())
        m_currentIndex = 0;
    // New promotion objects: the details views of the old ones go with them.
    for (const QPointer<DiscountsBodyCell> &cell : std::as_const(m_cells))
        if (cell)
            cell->dropDetails();
    headerView()->setSections(sections, m_currentIndex);
}

QList<std::shared_ptr<DiscountsBodyModel>> DiscountsController::currentPromotions() const {
    const std::optional<DiscountsBodySectionModel> section =
        kit::itemAt(m_bodyViewModel->modelData, m_currentIndex);
    return section ? section->items : QList<std::shared_ptr<DiscountsBodyModel>>();
}

std::shared_ptr<DiscountsBodyModel> DiscountsController::promotionAt(int row) const {
    return kit::itemAt(currentPromotions(), row).value_or(nullptr);
}

int DiscountsController::numberOfRows(kit::TableView *, int) {
    return int(currentPromotions().size());
}

kit::TableViewCell *DiscountsController::cellForRow(kit::TableView *tableView,
                                                    const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<DiscountsBodyCell>(indexPath);
    cell->setItem(promotionAt(indexPath.row));
    cell->setDelegate(this);
    return cell;
}

std::optional<qreal> DiscountsController::heightForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    const std::shared_ptr<DiscountsBodyModel> item = promotionAt(indexPath.row);
    if (!item)
        return 0;
    DiscountsBodyCell::prepareHeights(*item);
    return item->cellHeight;
}

// One application at a time: a second "申请" while one is on its way sends nothing.
void DiscountsController::applyPromo(const QString &promoCmsId) {
    if (!ScreenActions::isLoggedIn())
        return ScreenActions::askForLogin();
    m_applyGuard.press([this, promoCmsId](SubmitGuard::Hold hold) {
        m_addViewModel->promoCmsId = promoCmsId;
        // The response handling shows the server's answer; the card stays as it is either way.
        ScreenActions::runRequest(this, *m_addViewModel, QStringLiteral("申请中..."), {}, std::move(hold));
    });
}

// The card has already updated itself: placing the rows again keeps every card, and the details it
// shows, in its cell (a full reload would hand the cards to other cells and load their details again).
void DiscountsController::reloadTable() {
    tableView()->reloadRowHeights();
}

void DiscountsController::updateRowHeights() {
    tableView()->reloadRowHeights();
}
