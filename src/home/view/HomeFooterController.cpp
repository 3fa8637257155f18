#include "HomeFooterController.h"

#include "app/model/Theme.h"
#include "home/view/HomeFooterBtn.h"
#include "home/view/HomeFooterCell.h"
#include "home/view/HomeFooterHeader.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"

#include <QEvent>

using namespace kit::anchors;

namespace {
const QString cellIdentifier = QStringLiteral("HomeFooterCell");
const QString headerIdentifier = QStringLiteral("HomeFooterHeader");
} // namespace

HomeFooterController::HomeFooterController(QObject *parent) : kit::ViewController(parent) {}

kit::ScrollView *HomeFooterController::scrollView() {
    if (!m_scrollView) {
        m_scrollView = new kit::ScrollView;
        m_scrollView->setObjectName(QStringLiteral("homeCategoryStrip"));
        m_scrollView->setShowsVerticalScrollIndicator(false);
        m_scrollView->setShowsHorizontalScrollIndicator(false);
    }
    return m_scrollView;
}

kit::CollectionView *HomeFooterController::collectView() {
    if (!m_collectView) {
        m_collectView = new kit::CollectionView;
        m_collectView->setObjectName(QStringLiteral("homePlatformGrid"));
        kit::CollectionViewFlowLayout *layout = m_collectView->collectionViewLayout();
        layout->setMinimumLineSpacing(lineSpacing);
        layout->setMinimumInteritemSpacing(lineSpacing);
        layout->setSectionInset(QMarginsF(0, sectionInset, 0, sectionInset));
        m_collectView->registerCell<HomeFooterCell>(cellIdentifier);
        m_collectView->registerSupplementaryView<HomeFooterHeader>(kit::CollectionView::headerKind(),
                                                                   headerIdentifier);
        m_collectView->setDataSource(this);
        m_collectView->setDelegate(this);
        m_collectView->setShowsVerticalScrollIndicator(false);
        m_collectView->setShowsHorizontalScrollIndicator(false);
        m_collectView->setBackgroundColor(Theme::appBackgroundColor());
        connect(m_collectView, &kit::ScrollView::willBeginDragging, this,
                [this] { m_isClickAction = false; });
        connect(m_collectView, &kit::ScrollView::contentSizeChanged, this,
                &HomeFooterController::updateOffsets);
        m_gridViewport = m_collectView->viewport();
        m_collectView->viewport()->installEventFilter(this);
    }
    return m_collectView;
}

void HomeFooterController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    QWidget *root = view();
    scrollView()->setParent(root);
    collectView()->setParent(root);
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_scrollView).width(stripWidth).top(topOf(root)).left(leftOf(root)).bottom(bottomOf(root));
    layout->place(m_collectView)
        .left(rightOf(m_scrollView) + gridGap)
        .top(topOf(root))
        .bottom(bottomOf(root))
        .right(rightOf(root));
}

// The wheel scrolls by hand as a finger does.
bool HomeFooterController::eventFilter(QObject *watched, QEvent *event) {
    // Compared, never asked: the grid may be half gone while its viewport is destroyed.
    if (event->type() == QEvent::Wheel && watched == m_gridViewport)
        m_isClickAction = false;
    return kit::ViewController::eventFilter(watched, event);
}

HomeFooterBtn *HomeFooterController::selectedBtn() const {
    return m_selectedBtn;
}

QList<HomeFooterBtn *> HomeFooterController::buttons() const {
    if (!m_scrollView)
        return {};
    return m_scrollView->contentView()->findChildren<HomeFooterBtn *>(QString(), Qt::FindDirectChildrenOnly);
}

void HomeFooterController::rebuild() {
    loadViewIfNeeded();
    // The old buttons go at once, so that a test or a screen reader never meets a left-over one.
    qDeleteAll(buttons());
    QWidget *strip = m_scrollView->contentView();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(view());
    for (int i = 0; i < m_sections.size(); ++i) {
        const HomeGameCategorySectionModel &section = *m_sections.at(i);
        auto *button = new HomeFooterBtn(section.name, strip);
        button->setObjectName(QStringLiteral("homeCategoryBtn%1").arg(i));
        button->setIconUrl(section.icon);
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClicked(button); });
        layout->place(button)
            .left(leftOf(strip))
            .width(widthOf(m_scrollView))
            .height(buttonHeight)
            .top(topOf(strip) + i * buttonPitch);
        button->show();
    }
    m_scrollView->setContentSize(QSizeF(stripWidth, m_sections.size() * buttonPitch));
    m_collectView->reloadData();
    updateOffsets();
    const QList<HomeFooterBtn *> all = buttons();
    if (!all.isEmpty())
        btnClicked(all.first());
}

void HomeFooterController::updateOffsets() {
    if (!m_collectView)
        return;
    const int placed = m_collectView->numberOfSections();
    for (int i = 0; i < m_sections.size() && i < placed; ++i)
        m_sections.at(i)->offsetY = m_collectView->collectionViewLayout()->frameForHeader(i).top();
}

void HomeFooterController::select(HomeFooterBtn *btn) {
    if (m_selectedBtn)
        m_selectedBtn->setSelected(false);
    btn->setSelected(true);
    m_selectedBtn = btn;
}

void HomeFooterController::btnClicked(HomeFooterBtn *btn) {
    m_isClickAction = true;
    select(btn);
    const int index = int(buttons().indexOf(btn));
    if (index < 0 || index >= m_sections.size())
        return;
    updateOffsets();
    const qreal farthest = m_collectView->contentSize().height() - m_collectView->viewport()->height();
    const qreal target = qMax<qreal>(0, qMin(m_sections.at(index)->offsetY, farthest));
    m_collectView->setContentOffset(QPointF(0, target), true);
}

std::shared_ptr<HomeGameCategoryModel> HomeFooterController::providerAt(int section, int index) const {
    if (section < 0 || section >= m_sections.size())
        return nullptr;
    const auto &providers = m_sections.at(section)->providers;
    return index >= 0 && index < providers.size() ? providers.at(index) : nullptr;
}

void HomeFooterController::handOver(const std::shared_ptr<HomeGameCategoryModel> &platform) const {
    if (platform && m_itemClicked)
        m_itemClicked(*platform);
}

int HomeFooterController::numberOfSections(kit::CollectionView *) {
    return int(m_sections.size());
}

int HomeFooterController::numberOfItems(kit::CollectionView *, int section) {
    if (section < 0 || section >= m_sections.size())
        return 0;
    return int(qMax<qsizetype>(0, m_sections.at(section)->providers.size() - 1));
}

kit::CollectionViewCell *HomeFooterController::cellForItem(kit::CollectionView *collectionView,
                                                           const kit::IndexPath &indexPath) {
    auto *cell =
        static_cast<HomeFooterCell *>(collectionView->dequeueReusableCell(cellIdentifier, indexPath));
    cell->setItem(providerAt(indexPath.section, indexPath.item() + 1));
    return cell;
}

QWidget *HomeFooterController::viewForSupplementaryElement(kit::CollectionView *collectionView,
                                                           const QString &kind,
                                                           const kit::IndexPath &indexPath) {
    const int section = indexPath.section;
    auto *header = static_cast<HomeFooterHeader *>(
        collectionView->dequeueReusableSupplementaryView(kind, headerIdentifier, indexPath));
    header->setItem(providerAt(section, 0));
    header->setItemClicked([this](const HomeGameCategoryModel &platform) {
        if (m_itemClicked)
            m_itemClicked(platform);
    });
    // Scrolled by hand: the category whose header came into view last is the selected one.
    const QList<HomeFooterBtn *> all = buttons();
    if (!m_isClickAction && section >= 0 && section < all.size())
        select(all.at(section));
    return header;
}

void HomeFooterController::didSelectItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    handOver(providerAt(indexPath.section, indexPath.item() + 1));
}

QSizeF HomeFooterController::tileSize() const {
    const qreal width = m_collectView ? m_collectView->viewport()->width() : 0;
    return QSizeF(width, tileRatio * width);
}

std::optional<QSizeF> HomeFooterController::sizeForItem(kit::CollectionView *, const kit::IndexPath &) {
    return tileSize();
}

std::optional<QSizeF> HomeFooterController::referenceSizeForHeader(kit::CollectionView *, int) {
    return tileSize();
}
