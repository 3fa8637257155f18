#pragma once

#include "home/model/HomeGameCategorySectionModel.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class ChoiceNotice;
class HomeFooterBtn;
class SegmentBar;

namespace kit {
class CollectionView;
class ScrollView;
} // namespace kit

// The lower part of the home page: a strip of game categories beside a grid of their platforms, one
// section per category, each platform a tile keyed by its category and its own id (a platform listed under
// two categories opens one game type in each). A category's button scrolls the grid to it; scrolling the
// grid by hand selects the category whose first tile comes into view. Either way the strip keeps that
// category by its code, however the list comes again, and says so when it is gone.
class HomeFooterController : public kit::ViewController,
                             public kit::CollectionViewDataSource,
                             public kit::CollectionViewDelegate {
    Q_OBJECT
public:
    using Sections = QList<std::shared_ptr<HomeGameCategorySectionModel>>;
    using ItemClicked = std::function<void(const HomeGameCategoryModel &)>;

    static constexpr qreal stripWidth = 90;
    static constexpr qreal gridGap = 10;
    static constexpr qreal buttonHeight = 50;
    static constexpr qreal buttonPitch = 60; // the owner gives the footer this height per category
    static constexpr qreal tileRatio = 0.4;
    static constexpr qreal lineSpacing = 10;
    static constexpr qreal sectionInset = 10;

    explicit HomeFooterController(QObject *parent = nullptr);

    Sections sections() const { return m_sections; }
    void setSections(const Sections &sections) { m_sections = sections; }
    void setItemClicked(ItemClicked itemClicked) { m_itemClicked = std::move(itemClicked); }
    // Lays the strip and the grid out for the sections set last, on the category the member chose (by its
    // code), or the first at the top.
    void rebuild();

    kit::ScrollView *scrollView();
    kit::CollectionView *collectView();
    QList<HomeFooterBtn *> buttons() const;
    HomeFooterBtn *selectedBtn() const;
    // What the strip says of a chosen category that is gone; empty otherwise.
    QString choiceNotice() const;
    // Where a category's tiles begin in the grid (its first tile; an empty one where the next begins).
    qreal categoryTop(int section) const;
    bool isClickAction() const { return m_isClickAction; }

    void btnClicked(HomeFooterBtn *btn);

    int numberOfSections(kit::CollectionView *collectionView) override;
    int numberOfItems(kit::CollectionView *collectionView, int section) override;
    kit::CollectionViewCell *cellForItem(kit::CollectionView *collectionView,
                                         const kit::IndexPath &indexPath) override;
    QString keyForItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;
    void didSelectItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;
    std::optional<QSizeF> sizeForItem(kit::CollectionView *collectionView,
                                      const kit::IndexPath &indexPath) override;
    std::optional<QMarginsF> insetForSection(kit::CollectionView *collectionView, int section) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<HomeGameCategoryModel> providerAt(int section, int index) const;
    QSizeF tileSize() const;
    // Where each category's tiles lie in the grid, as the grid's layout places them.
    void updateOffsets();
    void select(HomeFooterBtn *btn);
    void gridScrolled(QPointF offset);
    void showChosen();
    void categoryPressed(int index);
    void handOver(const std::shared_ptr<HomeGameCategoryModel> &platform) const;

    Sections m_sections;
    ItemClicked m_itemClicked;
    bool m_isClickAction = true;
    // The grid's top before its latest scroll, and whether a rebuild moves it (no hand scroll then).
    qreal m_gridTop = 0;
    bool m_rebuilding = false;
    SegmentBar *m_scrollView = nullptr;
    kit::CollectionView *m_collectView = nullptr;
    const QObject *m_gridViewport = nullptr;
    ChoiceNotice *m_notice = nullptr;
};
