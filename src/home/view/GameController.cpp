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

// A platform without game types asks for nothing: the refresh ends at once over an empty grid.
void GameController::loadData() {
    const qsizetype index = m_platform.slotDefaultIdx;
    if (index < 0 || index >= m_categories.size()) {
        endRefresh(std::nullopt, false);
        return;
    }
    m_bodyViewModel->platform = {m_platform.id, m_categories.at(index).key};
    loadRequest(*m_bodyViewModel);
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

QWidget *GameController::viewForSupplementaryElement(kit::CollectionView *collectionView, const QString &kind,
                                                     const kit::IndexPath &indexPath) {
    if (kind != kit::CollectionView::headerKind())
        return nullptr;
    auto *header = collectionView->dequeueSupplementaryView<GameHeaderView>(kind, indexPath);
    header->setDefaultIndex(int(m_platform.slotDefaultIdx));
    header->setCategories(m_categories);
    header->setClicked([this](int index) { typeClicked(index); });
    return header;
}

// A tap during a load sends nothing, but the next load asks for the tapped type.
void GameController::typeClicked(int index) {
    m_platform.slotDefaultIdx = index;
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
