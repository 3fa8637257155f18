#pragma once

#include "platform/ui/CellScrollView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReuseIdentifier.h"
#include "platform/ui/ReusePool.h"

#include <QHash>
#include <QPointer>
#include <QVarLengthArray>

#include <functional>

namespace kit {

class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class ReusableView;

// A grid of items laid out by a flow layout; creates widgets only for visible items and recycles them.
class CollectionView : public CellScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell *()>;

    // Takes ownership of the layout (a new default one when null).
    explicit CollectionView(CollectionViewFlowLayout *layout = nullptr, QWidget *parent = nullptr);
    ~CollectionView() override;

    static QString headerKind();
    static QString footerKind();

    CollectionViewFlowLayout *collectionViewLayout() const { return m_layout; }

    void setDataSource(CollectionViewDataSource *dataSource) { m_dataSource = dataSource; }
    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDelegate(CollectionViewDelegate *delegate) { m_delegate = delegate; }
    CollectionViewDelegate *delegate() const { return m_delegate; }

    void registerCell(const QString &className, CellFactory factory);
    template <typename Cell> void registerCell(const QString &className) {
        registerCell(className, [] { return new Cell; });
    }
    CollectionViewCell *dequeueReusableCell(const QString &className, const IndexPath &indexPath);
    // Registration and dequeue by the cell's class, under its class name.
    template <typename Cell> void registerCell() { registerCell<Cell>(reuseIdentifier<Cell>()); }
    template <typename Cell> Cell *dequeueCell(const IndexPath &indexPath) {
        return asRegistered<Cell>(dequeueReusableCell(reuseIdentifier<Cell>(), indexPath));
    }
    // Section views (headers and footers) are registered per kind.
    void registerSupplementaryView(const QString &kind, const QString &className, CellFactory factory);
    template <typename View> void registerSupplementaryView(const QString &kind, const QString &className) {
        registerSupplementaryView(kind, className, [] { return new View; });
    }
    CollectionViewCell *dequeueReusableSupplementaryView(const QString &kind, const QString &className,
                                                         const IndexPath &indexPath);
    template <typename View> void registerSupplementaryView(const QString &kind) {
        registerSupplementaryView<View>(kind, reuseIdentifier<View>());
    }
    template <typename View> View *dequeueSupplementaryView(const QString &kind, const IndexPath &indexPath) {
        return asRegistered<View>(dequeueReusableSupplementaryView(kind, reuseIdentifier<View>(), indexPath));
    }

    // Asks for everything again. An item (by the data source's keyForItem, or else its position) visible
    // before and after keeps its widget when it asks for the same kind: the dequeue at the item's new index
    // path hands it back, with its keyboard focus, a press in progress and its screen reader's object.
    // Section views are kept by section, as after invalidateLayout. An item gone gives its focus to the
    // nearest item.
    void reloadData();
    // Recomputes frames (after a layout property changed, or a new size) and keeps the data.
    void invalidateLayout();

    int numberOfSections() const { return m_counts.size(); }
    int numberOfItems(int section) const { return m_counts.value(section); }
    CollectionViewCell *cellForItem(const IndexPath &indexPath) const;
    QList<CollectionViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    QRectF frameForItem(const IndexPath &indexPath) const { return m_layout->frameForItem(indexPath); }
    std::optional<IndexPath> indexPathForItemAt(const QPointF &contentPoint) const;

    enum class ScrollPosition { None, Top, CenteredVertically, Left, CenteredHorizontally };
    void scrollToItem(const IndexPath &indexPath, ScrollPosition position, bool animated);

    void selectItem(const IndexPath &indexPath);

Q_SIGNALS:
    void itemSelected(kit::IndexPath indexPath);

protected:
    void layoutContent() override;
    ReusableView *shownCell(const IndexPath &path) const override;
    std::optional<IndexPath> placeOfCell(const ReusableView *cell) const override;
    QRectF frameOf(const IndexPath &path) const override { return frameForItem(path); }
    QList<IndexPath> shownPlaces() const override { return indexPathsForVisibleItems(); }
    void select(const IndexPath &path) override { selectItem(path); }
    // The arrows by the layout's geometry: the nearest item in that direction.
    std::optional<IndexPath> neighbour(const IndexPath &from, int key) const override;

private:
    CollectionViewFlowLayout::Overrides overrides();
    void prepareLayout();
    using Follow = std::function<std::optional<IndexPath>(const IndexPath &)>;
    void relayout(const Follow &follow, const SectionFollow &sections);
    void placeItems(const QRectF &visible);
    CollectionViewCell *makeCell(const IndexPath &indexPath);
    void onCellTapped();
    void placeSupplementary(const QString &kind, const QRectF &visible);
    static bool holdsControls(QWidget *view);
    void raiseSectionViews();
    QString reuseKey(const QString &kind, const QString &className) const;

    CollectionViewFlowLayout *m_layout = nullptr;
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    QHash<QString, CellFactory> m_factories;
    ReusePool m_pool;
    QVector<int> m_counts;
    VisibleViews<CollectionViewCell> m_visibleCells;
    // Section views by kind.
    QHash<QString, VisibleViews<QWidget, int>> m_visibleSupplementary;
    QSizeF m_preparedFor;
    bool m_inLayout = false;
    // The section views placed by this layout pass, in the order they stack at the top.
    QVarLengthArray<QWidget *, 8> m_sectionViewsOnTop;
};

} // namespace kit
