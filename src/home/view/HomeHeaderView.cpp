/*
 * Builds the banner carousel, a paging strip above the announcement line, and serves as the
 * strip's data source and delegate. The banners are listed loopTimes times over so the strip can
 * page both ways, and every page index maps back to a banner modulo the banner count. reload
 * starts in the middle of that list. The settled page is kept as the current item, arrow keys step
 * from it, and a press key taps the shown page.
 */
#include "HomeHeaderView.h"

#include "app/model/Theme.h"
#include "home/view/HomeHeaderCell.h"
#include "home/view/HomeHeaderNotice.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PagingStrip.h"

#include <QKeyEvent>

using namespace kit::anchors;

HomeHeaderView::HomeHeaderView(QWidget *parent)
    : QWidget(parent), m_strip(new kit::PagingStrip(this)), m_collectView(m_strip->collectionView()),
      m_pageControl(m_strip->pageControl()), m_noticeView(new HomeHeaderNotice(this)) {
    setObjectName(QStringLiteral("homeHeaderView"));
    setFocusPolicy(Qt::StrongFocus);
    // The carousel as a whole takes the keys: one stop in the focus chain, which says the banner shown by
    // its title, as its picture names it.
    m_strip->setFocusPolicy(Qt::NoFocus);
    m_strip->setSpokenName(
        QStringLiteral("轮播图"),
        [this](int page) {
            const std::optional<HomeBannerModel> banner = bannerAt(page);
            return banner ? banner->title : QString();
        },
        this);

    m_collectView->setObjectName(QStringLiteral("homeBanners"));
    m_collectView->registerCell<HomeHeaderCell>();
    m_collectView->setDataSource(this);
    m_collectView->setDelegate(this);
    m_collectView->setBackgroundColor(Theme::appBackgroundColor());
    // The page the strip settles on, whether moved by hand or by showItem, is where later arrow
    // steps and width changes start from.
    connect(m_strip, &kit::PagingStrip::pageSettled, this, [this](int page) { m_currentItem = page; });
    // A new width (a turned screen) changes every page's place: the page shown stays.
    connect(
        m_collectView, &kit::ScrollView::contentSizeChanged, this,
        [this] {
            // The queued call runs after the signal's emitter returns. A width unchanged since the
            // last showItem skips it, so content that only grows never moves the carousel.
            if (m_collectView->viewport()->width() != m_pageWidth)
                showItem(m_currentItem, false);
        },
        Qt::QueuedConnection);

    m_pageControl->setPageIndicatorTintColor(Theme::lightGray());
    m_pageControl->setCurrentPageIndicatorTintColor(Theme::white());

    kit::AnchorLayout *anchors = kit::AnchorLayout::of(this);
    anchors->place(m_strip).top(topOf(this)).left(leftOf(this)).right(rightOf(this)).height(collectViewH);
    anchors->place(m_noticeView)
        .left(leftOf(this))
        .right(rightOf(this))
        .bottom(bottomOf(this))
        .top(bottomOf(m_strip));
}

void HomeHeaderView::reload() {
    m_strip->setNumberOfDots(int(m_items.size()));
    m_collectView->reloadData();
    if (m_items.isEmpty()) {
        // With no banners the current item returns to zero. showItem would do nothing with zero
        // pages anyway.
        m_currentItem = 0;
        return;
    }
    m_pageControl->setCurrentPage(0);
    // Example: three banners with loopTimes at 4 give twelve pages, and the carousel starts at
    // page six, which maps to banner zero, with room to page either way.
    showItem(int(m_items.size()) * loopTimes / 2, false);
}

std::optional<HomeBannerModel> HomeHeaderView::bannerAt(int item) const {
    if (m_items.isEmpty() || item < 0)
        return std::nullopt;
    // Any non-negative index wraps onto a banner. A negative index or an empty list gives nothing.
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

// The carousel shows its banners several times over: a banner's turn tells its tiles apart.
QString HomeHeaderView::keyForItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    const std::optional<HomeBannerModel> banner = bannerAt(indexPath.item());
    // Example: banner id 7 on page 5 of three banners gives "7#1", its second turn. The division
    // is reached only with a banner, so never by zero.
    return banner ? QString::number(banner->id) + u'#' + QString::number(indexPath.item() / m_items.size())
                  : QString();
}

void HomeHeaderView::didSelectItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    const std::optional<HomeBannerModel> banner = bannerAt(indexPath.item());
    if (banner && m_itemClicked)
        m_itemClicked(*banner);
}

void HomeHeaderView::showItem(int item, bool animated) {
    const int count = numberOfItems(m_collectView, 0);
    if (count == 0)
        return;
    // The index is clamped, not wrapped, so stepping past the first or last page stays there. The
    // stored width lets a later size change tell whether the pages moved.
    m_currentItem = qBound(0, item, count - 1);
    m_pageWidth = m_collectView->viewport()->width();
    m_strip->showPage(m_currentItem, animated);
}

void HomeHeaderView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // Left steps back one page and Right forward one, animated. The clamp in showItem stops
        // the steps at the ends.
        showItem(m_currentItem + (event->key() == Qt::Key_Left ? -1 : 1), true);
        return;
    }
    if (kit::focusorder::isPressKey(event)) {
        // A held key taps the shown page once, not on every repeat.
        if (!event->isAutoRepeat())
            m_strip->tapShownPage();
        return;
    }
    QWidget::keyPressEvent(event);
}
