#pragma once

#include "home/model/HomeBannerModel.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class HomeHeaderNotice;

namespace kit {
class CollectionView;
class PageControl;
class PagingStrip;
} // namespace kit

// The top of the home page: a carousel of banner pictures that pages endlessly both ways (the list repeated
// loopTimes times, starting in the middle), its page dots, and the announcement line under it.
class HomeHeaderView : public QWidget,
                       public kit::CollectionViewDataSource,
                       public kit::CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr int loopTimes = 5000;
    static constexpr qreal collectViewH = 180;
    using ItemClicked = std::function<void(const HomeBannerModel &)>;

    explicit HomeHeaderView(QWidget *parent = nullptr);

    QList<HomeBannerModel> items() const { return m_items; }
    void setItems(const QList<HomeBannerModel> &items) { m_items = items; }
    void setItemClicked(ItemClicked itemClicked) { m_itemClicked = std::move(itemClicked); }
    // Shows the banners set last from the middle copy's first one; an empty list empties the carousel.
    void reload();

    kit::CollectionView *collectView() const { return m_collectView; }
    kit::PageControl *pageControl() const { return m_pageControl; }
    HomeHeaderNotice *noticeView() const { return m_noticeView; }
    // The page shown, counted over all copies.
    int currentItem() const { return m_currentItem; }

    int numberOfItems(kit::CollectionView *collectionView, int section) override;
    kit::CollectionViewCell *cellForItem(kit::CollectionView *collectionView,
                                         const kit::IndexPath &indexPath) override;
    QString keyForItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;
    void didSelectItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<HomeBannerModel> bannerAt(int item) const;
    void showItem(int item, bool animated);

    QList<HomeBannerModel> m_items;
    ItemClicked m_itemClicked;
    kit::PagingStrip *m_strip;
    kit::CollectionView *m_collectView;
    kit::PageControl *m_pageControl;
    HomeHeaderNotice *m_noticeView;
    int m_currentItem = 0;
    int m_pageWidth = 0; // the page width m_currentItem was shown at
};
