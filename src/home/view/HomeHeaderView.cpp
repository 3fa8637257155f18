#include "HomeHeaderView.h"

#include "app/model/Theme.h"
#include "home/view/HomeHeaderCell.h"
#include "home/view/HomeHeaderNotice.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"

#include <QKeyEvent>

using namespace kit::anchors;

HomeHeaderView::HomeHeaderView(QWidget *parent)
    : QWidget(parent), m_collectView(new kit::CollectionView(nullptr, this)),
      m_pageControl(new kit::PageControl(this)), m_noticeView(new HomeHeaderNotice(this)) {
    setObjectName(QStringLiteral("homeHeaderView"));
    setAccessibleName(QStringLiteral("轮播图"));
    setFocusPolicy(Qt::StrongFocus);

    kit::CollectionViewFlowLayout *layout = m_collectView->collectionViewLayout();
    layout->setScrollDirection(kit::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_collectView->setObjectName(QStringLiteral("homeBanners"));
    m_collectView->registerCell<HomeHeaderCell>();
    m_collectView->setDataSource(this);
    m_collectView->setDelegate(this);
    m_collectView->setShowsHorizontalScrollIndicator(false);
    m_collectView->setShowsVerticalScrollIndicator(false);
    m_collectView->setPagingEnabled(true);
    m_collectView->setBounces(false);
    m_collectView->setBackgroundColor(Theme::appBackgroundColor());
    connect(m_collectView, &kit::ScrollView::didEndDecelerating, this, &HomeHeaderView::didEndScrolling);
    connect(m_collectView, &kit::ScrollView::didEndDragging, this, &HomeHeaderView::didEndScrolling);
    connect(m_collectView, &kit::ScrollView::didEndScrollingAnimation, this,
            &HomeHeaderView::didEndScrolling);
    // A new width (a turned screen) changes every page's place: the page shown stays.
    connect(
        m_collectView, &kit::ScrollView::contentSizeChanged, this,
        [this] {
            if (m_collectView->viewport()->width() != m_pageWidth)
                showItem(m_currentItem, false);
        },
        Qt::QueuedConnection);

    m_pageControl->setPageIndicatorTintColor(Theme::lightGray());
    m_pageControl->setCurrentPageIndicatorTintColor(Theme::white());

    kit::AnchorLayout *anchors = kit::AnchorLayout::of(this);
    anchors->place(m_collectView)
        .top(topOf(this))
        .left(leftOf(this))
        .right(rightOf(this))
        .height(collectViewH);
    anchors->place(m_noticeView)
        .left(leftOf(this))
        .right(rightOf(this))
        .bottom(bottomOf(this))
        .top(bottomOf(m_collectView));
    anchors->place(m_pageControl).bottom(bottomOf(m_collectView)).centerX(centerXOf(m_collectView));
}

void HomeHeaderView::reload() {
    m_pageControl->setNumberOfPages(int(m_items.size()));
    m_collectView->reloadData();
    if (m_items.isEmpty()) {
        m_currentItem = 0;
        return;
    }
    m_pageControl->setCurrentPage(0);
    showItem(int(m_items.size()) * loopTimes / 2, false);
}

std::optional<HomeBannerModel> HomeHeaderView::bannerAt(int item) const {
    if (m_items.isEmpty() || item < 0)
        return std::nullopt;
    return m_items.at(item % m_items.size());
}

int HomeHeaderView::numberOfItems(kit::CollectionView *, int) {
    return int(m_items.size()) * loopTimes;
}

kit::CollectionViewCell *HomeHeaderView::cellForItem(kit::CollectionView *collectionView,
                                                     const kit::IndexPath &indexPath) {
    auto *cell = collectionView->dequeueCell<HomeHeaderCell>(indexPath);
    cell->setItem(bannerAt(indexPath.item()));
    return cell;
}

void HomeHeaderView::didSelectItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    const std::optional<HomeBannerModel> banner = bannerAt(indexPath.item());
    if (banner && m_itemClicked)
        m_itemClicked(*banner);
}

std::optional<QSizeF> HomeHeaderView::sizeForItem(kit::CollectionView *collectionView,
                                                  const kit::IndexPath &) {
    return QSizeF(collectionView->viewport()->width(), collectViewH);
}

void HomeHeaderView::showItem(int item, bool animated) {
    const int count = numberOfItems(m_collectView, 0);
    if (count == 0)
        return;
    m_currentItem = qBound(0, item, count - 1);
    m_pageWidth = m_collectView->viewport()->width();
    const qreal x = qreal(m_currentItem) * m_pageWidth;
    m_collectView->setContentOffset(QPointF(x, 0), animated);
    // An animated scroll reports its end itself.
    if (m_collectView->contentOffset().x() == x)
        didEndScrolling();
}

void HomeHeaderView::didEndScrolling() {
    const int width = m_collectView->viewport()->width();
    if (m_items.isEmpty() || width <= 0)
        return;
    const int page = int(m_collectView->contentOffset().x() / width);
    m_currentItem = page;
    m_pageControl->setCurrentPage(page % int(m_items.size()));
}

void HomeHeaderView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        showItem(m_currentItem + (event->key() == Qt::Key_Left ? -1 : 1), true);
        return;
    }
    QWidget::keyPressEvent(event);
}
