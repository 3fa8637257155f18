#include "DiscountsController.h"

#include "app/view/ScreenActions.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "home/view/DiscountsArrowBtn.h"
#include "home/view/DiscountsBodyCell.h"
#include "home/view/DiscountsHeaderView.h"
#include "home/view/DiscountsWebDetailsView.h"
#include "home/viewmodel/DiscountsAddViewModel.h"
#include "platform/core/ListItems.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>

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
    m_categoryId = headerView()->keyAt(index);
    tableView()->reloadData();
}

// The refresh ends on every outcome; a new list is shown after didLoadPromotions has run.
void DiscountsController::loadData() {
    loadRequest(*m_bodyViewModel, drawingOnSuccess([this] { didLoadPromotions(); }));
}

// The bar stays on the chosen category wherever it now stands; when it is gone the bar marks the first, and
// the list shows what the bar marks. The list is drawn here (the refresh draws it again, unchanged) so that
// the focus can be given back once it stands.
void DiscountsController::didLoadPromotions() {
    const std::optional<CardFocus> focus = focusInCard();
    m_sections = inShownPlaces(m_bodyViewModel->modelData);
    // Until a category was shown there is no choice to keep: the first.
    const QString chosen = headerView()->count() > 0 ? m_categoryId : m_sections.value(0).id;
    headerView()->setSections(m_sections, chosen);
    m_categoryId = headerView()->selectedId();
    tableView()->reloadData();
    if (focus)
        giveFocusBack(*focus);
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

int DiscountsController::rowOf(const QString &promoCmsId) const {
    const QList<std::shared_ptr<DiscountsBodyModel>> promotions = currentPromotions();
    for (qsizetype row = 0; row < promotions.size(); ++row)
        if (!promoCmsId.isEmpty() && promotions.at(row)->promoCmsId == promoCmsId)
            return int(row);
    return -1;
}

int DiscountsController::numberOfRows(kit::TableView *, int) {
    return int(currentPromotions().size());
}

// A promotion whose card another cell holds (its row moved, or it scrolled back) takes that card back, with
// its details page and the very controls the focus may be on.
kit::TableViewCell *DiscountsController::cellForRow(kit::TableView *tableView,
                                                    const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<DiscountsBodyCell>(indexPath);
    const std::shared_ptr<DiscountsBodyModel> item = promotionAt(indexPath.row);
    if (item && !cell->cardView()->shows(item->promoCmsId)) {
        if (DiscountsBodyCell *holder = cardHolder(item->promoCmsId, cell))
            cell->swapCards(*holder);
    }
    cell->setItem(item);
    cell->setDelegate(this);
    return cell;
}

QString DiscountsController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(currentPromotions(), indexPath.row, &DiscountsBodyModel::promoCmsId);
}

// A cell that no row shows now: kept by a reload and not asked for again yet, or waiting in the pool.
DiscountsBodyCell *DiscountsController::cardHolder(const QString &promoCmsId,
                                                   const DiscountsBodyCell *asking) {
    const QList<kit::TableViewCell *> placed = tableView()->visibleCells();
    for (const QPointer<DiscountsBodyCell> &cell : m_cells) {
        if (cell && cell != asking && cell->cardView()->shows(promoCmsId) && !placed.contains(cell))
            return cell;
    }
    return nullptr;
}

std::optional<DiscountsController::CardFocus> DiscountsController::focusInCard() {
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !tableView()->isAncestorOf(focused))
        return std::nullopt;
    for (QWidget *widget = focused; widget; widget = widget->parentWidget()) {
        auto *card = qobject_cast<DiscountsCardView *>(widget);
        if (card && card->item())
            return CardFocus{focused, card->item()->promoCmsId, focused == card->applyBtn()};
    }
    return std::nullopt;
}

// The focus stays on the widget it was on while its promotion is listed (its row may have moved), else on the
// same control of that promotion; a promotion that is gone hands it to the list.
void DiscountsController::giveFocusBack(const CardFocus &focus) {
    kit::TableView *table = tableView();
    const int row = rowOf(focus.promoCmsId);
    if (row < 0)
        return table->setFocus(Qt::OtherFocusReason);
    const kit::IndexPath path{0, row};
    if (!table->cellForRow(path))
        table->scrollToRow(path, kit::TableView::ScrollPosition::None, false);
    auto *cell = qobject_cast<DiscountsBodyCell *>(table->cellForRow(path));
    if (!cell)
        return table->setFocus(Qt::OtherFocusReason);
    QWidget *target = cell->arrowBtn();
    if (focus.widget && cell->cardView()->isAncestorOf(focus.widget) && focus.widget->isVisible())
        target = focus.widget;
    else if (focus.onApply && cell->applyBtn() && cell->applyBtn()->isVisible())
        target = cell->applyBtn();
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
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
