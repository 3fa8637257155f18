#include "GameController.h"

#include "app/view/ChoiceNotice.h"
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
    : RefreshCollectionController(parent), m_typeNotice(new ChoiceNotice(this)),
      m_bodyViewModel(std::make_shared<GameBodyViewModel>()) {}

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
    const std::optional<kit::KeptChoice::Replaced> replaced =
        m_type.setItems(categories, &Category::key, &Category::name);
    m_categories = categories;
    if (m_header)
        m_header->setCategories(m_categories);
    markChoice();
    if (replaced)
        m_typeNotice->tell(*replaced);
    // The grid holds a type that is no longer the choice: the choice's games replace them.
    if (m_shownType && chosenType() != *m_shownType)
        beginHeaderRefreshIfIdle();
}

GameController::Platform GameController::platform() const {
    Platform platform = m_platform;
    platform.slotDefaultIdx = qMax(0, m_type.index());
    return platform;
}

void GameController::setPlatform(const Platform &platform) {
    m_platform = platform;
    m_type.chooseAt(int(platform.slotDefaultIdx));
    markChoice();
}

QString GameController::chosenType() const {
    return m_type.key();
}

bool GameController::choose(const QString &type) {
    if (!m_type.choose(type))
        return false;
    markChoice();
    return true;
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

// A game is named by its code; a code the platform lists twice is two tiles, which the list tells apart.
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
    m_typeNotice->describe(header->scrollView());
    return header;
}

// A tap during a load sends nothing; the tapped type is loaded when that load ends.
void GameController::typeClicked(const QString &type) {
    m_typeNotice->clear();
    if (choose(type))
        beginHeaderRefreshIfIdle();
}

// The tiles on screen may have just become another type's: the member looks at them first.
void GameController::didSelectItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    if (const QString wait = m_typeNotice->whyWait(); !wait.isEmpty())
        return ScreenActions::showFailureToast(wait);
    const std::optional<GameBodyModel> item = kit::itemAt(m_bodyViewModel->modelData.items, indexPath.row);
    if (!item)
        return;
    auto *page = new GameWebController();
    page->setUrlStr(item->launchURL);
    page->setTitle(title());
    ScreenActions::push(this, page);
}
