#include "DiscountsController.h"

#include "app/view/ChoiceNotice.h"
#include "app/view/ScreenActions.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "home/view/DiscountsBodyCell.h"
#include "home/view/DiscountsHeaderView.h"
#include "home/view/DiscountsWebDetailsView.h"
#include "home/viewmodel/DiscountsAddViewModel.h"
#include "platform/core/KeptChoice.h"
#include "platform/core/ListItems.h"

#include <QHash>

#include <algorithm>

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
    table->registerCell(kit::reuseIdentifier<DiscountsBodyCell>(),
                        [this] { return new DiscountsBodyCell(m_detailsFactory); });
}

DiscountsHeaderView *DiscountsController::headerView() {
    if (!m_headerView) {
        m_headerView = new DiscountsHeaderView;
        m_headerView->setClickedHandler([this](int index) { showCategory(index); });
        m_categoryNotice = new ChoiceNotice(this);
        m_categoryNotice->describe(m_headerView);
    }
    return m_headerView;
}

void DiscountsController::showCategory(int index) {
    m_categoryNotice->clear();
    m_categoryId = headerView()->keyAt(index);
    tableView()->reloadData();
}

// The refresh ends on every outcome; a new list is shown after didLoadPromotions has run.
void DiscountsController::loadData() {
    loadRequest(*m_bodyViewModel, drawingOnSuccess([this] { didLoadPromotions(); }));
}

// The bar stays on the chosen category wherever it now stands; when it is gone the bar marks the first, the
// member is told, and the list shows what the bar marks. Each promotion that stays keeps its card (its
// details page, and the keyboard focus in it), as the list keeps each row with its promotion.
void DiscountsController::didLoadPromotions() {
    m_sections = inShownPlaces(m_bodyViewModel->modelData);
    // Until a category was shown there is no choice to keep: the first.
    const QString chosen = headerView()->count() > 0 ? m_categoryId : m_sections.value(0).id;
    if (const auto replaced = headerView()->setSections(m_sections, chosen))
        m_categoryNotice->tell(*replaced);
    m_categoryId = headerView()->selectedId();
    tableView()->reloadData();
}

// The categories in the platform's order; in each, the promotions the member saw keep their rows (by id) and
// new ones follow. A promotion that stays stays open or closed, and keeps its measured details height while
// its details are the same.
QList<DiscountsBodySectionModel>
DiscountsController::inShownPlaces(const QList<DiscountsBodySectionModel> &fresh) const {
    QHash<QString, QList<std::shared_ptr<DiscountsBodyModel>>> shownRows;
    QHash<QString, std::shared_ptr<DiscountsBodyModel>> shown;
    for (const DiscountsBodySectionModel &section : m_sections) {
        if (!shownRows.contains(section.id))
            shownRows.insert(section.id, section.items);
        for (const std::shared_ptr<DiscountsBodyModel> &item : section.items)
            if (!item->promoCmsId.isEmpty() && !shown.contains(item->promoCmsId))
                shown.insert(item->promoCmsId, item);
    }
    const auto idOf = [](const std::shared_ptr<DiscountsBodyModel> &item) { return item->promoCmsId; };
    QList<DiscountsBodySectionModel> sections = fresh;
    for (DiscountsBodySectionModel &section : sections) {
        section.items = kit::inShownOrder(shownRows.value(section.id), section.items, idOf);
        for (const std::shared_ptr<DiscountsBodyModel> &item : std::as_const(section.items)) {
            const std::shared_ptr<DiscountsBodyModel> before = shown.value(item->promoCmsId);
            if (!before || item->promoCmsId.isEmpty())
                continue;
            item->isSelected = before->isSelected;
            if (before->promoDetails == item->promoDetails)
                item->wkHeight = before->wkHeight;
        }
    }
    return sections;
}

int DiscountsController::currentIndex() const {
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections.at(i).id == m_categoryId)
            return int(i);
    return -1;
}

QList<std::shared_ptr<DiscountsBodyModel>> DiscountsController::currentPromotions() const {
    const std::optional<DiscountsBodySectionModel> section = kit::itemAt(m_sections, currentIndex());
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

QString DiscountsController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(currentPromotions(), indexPath.row, &DiscountsBodyModel::promoCmsId);
}

std::optional<qreal> DiscountsController::heightForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    const std::shared_ptr<DiscountsBodyModel> item = promotionAt(indexPath.row);
    if (!item)
        return 0;
    DiscountsBodyCell::prepareHeights(*item);
    return item->cellHeight;
}

// One application at a time: a second "申请" while one is on its way sends nothing. A "申请" of a promotion
// the list no longer shows (a card left behind by a reload, pressed by a screen reader) applies for nothing
// and says so.
void DiscountsController::applyPromo(const DiscountsBodyModel &promotion) {
    const QString promoCmsId = promotion.promoCmsId;
    const QList<std::shared_ptr<DiscountsBodyModel>> shown = currentPromotions();
    if (promoCmsId.isEmpty() || std::none_of(shown.cbegin(), shown.cend(), [&promoCmsId](const auto &item) {
            return item->promoCmsId == promoCmsId;
        }))
        return ScreenActions::showFailureToast(kit::KeptChoice::gone(promotion.promoName) +
                                               QStringLiteral("，未申请"));
    if (!ScreenActions::isLoggedIn())
        return ScreenActions::askForLogin();
    // The cards on screen have just become another category's: the member looks at them first.
    if (const QString wait = m_categoryNotice->whyWait(); !wait.isEmpty())
        return ScreenActions::showFailureToast(wait);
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
