#include "GameController.h"

#include "app/view/ScreenActions.h"
#include "app/view/ScreenMetrics.h"
#include "home/view/GameBodyCell.h"
#include "home/view/GameHeaderView.h"
#include "home/view/GameWebController.h"
#include "home/viewmodel/GameBodyViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewStyle.h"

#include <QTimer>

GameController::GameController(QObject *parent)
    : RefreshCollectionController(parent), m_bodyViewModel(std::make_shared<GameBodyViewModel>()) {}

GameController::~GameController() = default;

qreal GameController::itemW() {
    return (screenWidth() - (columns + 1) * margin) / columns;
}

void GameController::viewDidLoad() {
    RefreshCollectionController::viewDidLoad();
    kit::CollectionViewFlowLayout *flow = layout();
    flow->setItemSize(QSizeF(itemW(), itemW()));
    flow->setSectionInset(QMarginsF(margin, margin, margin, margin));
    flow->setMinimumLineSpacing(margin);
    flow->setMinimumInteritemSpacing(margin);
    flow->setHeaderReferenceSize(QSizeF(screenWidth(), GameHeaderView::barHeight));
    flow->setScrollDirection(kit::CollectionViewFlowLayout::ScrollDirection::Vertical);
    kit::CollectionView *grid = collectionView();
    grid->setObjectName(QStringLiteral("gameGrid"));
    grid->registerSupplementaryView<GameHeaderView>(kit::CollectionView::headerKind());
    grid->registerCell<GameBodyCell>();
}

void GameController::setCategories(const QList<Category> &categories) {
    const QString chosen = chosenType();
    m_categories = categories;
    if (m_header)
        m_header->setCategories(m_categories);
    if (!chosen.isEmpty() && !choose(chosen)) {
        m_platform.slotDefaultIdx = 0;
        markChoice();
    }
    // The grid holds a type that is no longer the choice: the choice's games replace them.
    if (m_shownType && chosenType() != *m_shownType)
        beginHeaderRefreshIfIdle();
}

QString GameController::chosenType() const {
    const std::optional<Category> type = kit::itemAt(m_categories, m_platform.slotDefaultIdx);
    return type ? type->key : QString();
}

bool GameController::choose(const QString &type) {
    for (qsizetype i = 0; i < m_categories.size(); ++i) {
        if (m_categories.at(i).key == type) {
            m_platform.slotDefaultIdx = i;
            markChoice();
            return true;
        }
    }
    return false;
}

void GameController::markChoice() {
    if (m_header)
        m_header->setSelectedType(chosenType());
}

// A platform without game types asks for nothing: the refresh ends at once over an empty grid.
void GameController::loadData() {
    const QString type = chosenType();
    if (type.isEmpty()) {
        m_bodyViewModel->modelData.items.clear();
        m_shownType.reset();
        endRefresh(std::nullopt, false);
        return;
    }
    m_bodyViewModel->platform = {m_platform.id, type};
    loadRequest(*m_bodyViewModel, [this, type](const RequestOutcome &outcome) { loadEnded(type, outcome); });
}

// Runs before the refresh ends (and, on a success, the grid is drawn again).
void GameController::loadEnded(const QString &type, const RequestOutcome &outcome) {
    if (outcome.isSuccess())
        m_shownType = type;
    if (chosenType() != type) {
        // Tapped while this load ran: its own load follows once this refresh has ended.
        QTimer::singleShot(0, this, [this] {
            if (m_shownType != chosenType())
                beginHeaderRefreshIfIdle();
        });
    } else if (!outcome.isSuccess() && m_shownType) {
        // The games shown stay, and so does the mark on their type.
        choose(*m_shownType);
    }
}

int GameController::numberOfItems(kit::CollectionView *, int) {
    return int(m_bodyViewModel->modelData.items.size());
}

kit::CollectionViewCell *GameController::cellForItem(kit::CollectionView *collectionView,
                                                     const kit::IndexPath &indexPath) {
    auto *cell = collectionView->dequeueCell<GameBodyCell>(indexPath);
    // Nothing but the grid's own colour lies under a tile's name.
    cell->setBackdrop(kit::ViewStyle::backgroundColor(collectionView->viewport()));
    if (const std::optional<GameBodyModel> item =
            kit::itemAt(m_bodyViewModel->modelData.items, indexPath.row))
        cell->setItem(*item);
    return cell;
}

// A game is named by its code.
QString GameController::keyForItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_bodyViewModel->modelData.items, indexPath.row, &GameBodyModel::gameCode);
}

QWidget *GameController::viewForSupplementaryElement(kit::CollectionView *collectionView, const QString &kind,
                                                     const kit::IndexPath &indexPath) {
    if (kind != kit::CollectionView::headerKind())
        return nullptr;
    auto *header = collectionView->dequeueSupplementaryView<GameHeaderView>(kind, indexPath);
    header->setCategories(m_categories);
    header->setSelectedType(chosenType());
    header->setClicked([this](const QString &type) { typeClicked(type); });
    m_header = header;
    return header;
}

// A tap during a load sends nothing; the tapped type is loaded when that load ends.
void GameController::typeClicked(const QString &type) {
    if (choose(type))
        beginHeaderRefreshIfIdle();
}

void GameController::didSelectItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    const std::optional<GameBodyModel> item = kit::itemAt(m_bodyViewModel->modelData.items, indexPath.row);
    if (!item)
        return;
    auto *page = new GameWebController();
    page->setUrlStr(item->launchURL);
    page->setTitle(title());
    ScreenActions::push(this, page);
}
