/*
 * Lays out a grid's items and section headers and footers from a flow layout, making widgets only
 * for what falls in the visible rectangle and returning the rest to a shared reuse pool.
 * reloadData reads counts and keys from the data source, and the layout computes frames with the
 * delegate's size overrides. relayout keeps a fixed order: set the visible widgets aside for their
 * new places, prepare the layout, keep the focus in view, place, let CellScrollView move the focus
 * off items that left, then drop whatever no item took back. layoutContent is the per-scroll pass
 * and starts over when the viewport size differs from the one the frames were made for. Arrow keys
 * are answered by geometry: the nearest frame in the key's direction.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QLoggingCategory>
#include <QVarLengthArray>

#include <algorithm>

Q_LOGGING_CATEGORY(lcKitCollection, "tavrix.kit.collection")

namespace kit {

CollectionView::CollectionView(CollectionViewFlowLayout *layout, QWidget *parent)
    : CellScrollView(parent), m_layout(layout ? layout : new CollectionViewFlowLayout) {
    setObjectName(QStringLiteral("collectionView"));
    m_pool.setFocusHeir(this);
    // Parenting the layout to the view makes the view delete it, for a passed layout and the
    // default one alike.
    m_layout->setParent(this);
    // A change the layout reports recomputes frames through invalidateLayout and keeps the data.
    connect(m_layout, &CollectionViewFlowLayout::invalidated, this, &CollectionView::invalidateLayout);
}

CollectionView::~CollectionView() = default;

QString CollectionView::headerKind() {
    return QStringLiteral("UICollectionElementKindSectionHeader");
}

QString CollectionView::footerKind() {
    return QStringLiteral("UICollectionElementKindSectionFooter");
}

QString CollectionView::reuseKey(const QString &kind, const QString &className) const {
    // Items are keyed by the bare class name and section views by kind, a slash and the class
    // name, so one class registered as both header and footer gets two factories and two pool
    // queues.
    return kind.isEmpty() ? className : kind + u'/' + className;
}

void CollectionView::registerCell(const QString &className, CellFactory factory) {
    m_factories.insert(className, std::move(factory));
}

void CollectionView::registerSupplementaryView(const QString &kind, const QString &className,
                                               CellFactory factory) {
    m_factories.insert(reuseKey(kind, className), std::move(factory));
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &className,
                                                        const IndexPath &indexPath) {
    return dequeueReusableSupplementaryView(QString(), className, indexPath);
}

CollectionViewCell *CollectionView::dequeueReusableSupplementaryView(const QString &kind,
                                                                     const QString &className,
                                                                     const IndexPath &indexPath) {
    const QString key = reuseKey(kind, className);
    // A widget set aside by relayout for this item, or for this section in the case of section
    // views, is handed back first, so the item keeps its focus and any press under way; the pool
    // comes after it, and a new widget last.
    CollectionViewCell *kept = kind.isEmpty()
                                   ? m_visibleCells.takeKept(indexPath, key)
                                   : qobject_cast<CollectionViewCell *>(
                                         m_visibleSupplementary[kind].takeKept(indexPath.section, key));
    if (kept) {
        kept->prepareForReuse();
        return kept;
    }
    if (auto *cell = qobject_cast<CollectionViewCell *>(m_pool.dequeue(key)))
        return cell;
    const auto factory = m_factories.value(key);
    if (!factory)
        qCWarning(lcKitCollection) << "nothing registered as" << key;
    // An unregistered key is logged and answered with a plain cell, so a caller never gets null.
    CollectionViewCell *cell = factory ? factory() : new CollectionViewCell;
    cell->setReuseIdentifier(key);
    cell->setParent(contentView());
    return cell;
}

CollectionViewFlowLayout::Overrides CollectionView::overrides() {
    CollectionViewFlowLayout::Overrides o;
    // Without a delegate the overrides stay empty and the layout keeps its own sizes; each lambda
    // asks the delegate only when the layout calls it while preparing.
    if (!m_delegate)
        return o;
    o.itemSize = [this](const IndexPath &p) { return m_delegate->sizeForItem(this, p); };
    o.sectionInset = [this](int s) { return m_delegate->insetForSection(this, s); };
    o.lineSpacing = [this](int s) { return m_delegate->minimumLineSpacing(this, s); };
    o.interitemSpacing = [this](int s) { return m_delegate->minimumInteritemSpacing(this, s); };
    o.headerSize = [this](int s) { return m_delegate->referenceSizeForHeader(this, s); };
    o.footerSize = [this](int s) { return m_delegate->referenceSizeForFooter(this, s); };
    return o;
}

void CollectionView::reloadData() {
    m_counts.clear();
    const int sections = m_dataSource ? m_dataSource->numberOfSections(this) : 0;
    // A negative count is read as zero; with no data source there are no sections.
    for (int s = 0; s < sections; ++s)
        m_counts.append(std::max(0, m_dataSource->numberOfItems(this, s)));
    // placeAfter's function reads `moved` by reference, so it is used only within this call, by
    // relayout below.
    const QHash<IndexPath, IndexPath> moved = beginReload(m_counts, [this](const IndexPath &path) {
        return m_dataSource ? m_dataSource->keyForItem(this, path) : QString();
    });
    const SectionFollow sectionsMoved = followSections(int(m_counts.size()), [this](int section) {
        return m_dataSource ? m_dataSource->keyForSection(this, section) : QString();
    });
    relayout(placeAfter(moved), sectionsMoved);
}

void CollectionView::invalidateLayout() {
    // The identity follow keeps each visible widget at its own index path, and the empty section
    // follow makes relayout treat this as no reload: no key matching and no focus handed on.
    relayout([](const IndexPath &path) { return std::optional(path); }, nullptr);
}

// `sections` is given by a reload only.
void CollectionView::relayout(const Follow &follow, const SectionFollow &sections) {
    const bool reloading = bool(sections);
    for (auto &views : m_visibleSupplementary) {
        if (reloading)
            views.keepForReload(m_pool, sections, sectionsKeyed());
        else
            views.keepForReload(m_pool);
    }
    // The last argument says whether this is a reload whose items carry keys.
    m_visibleCells.keepForReload(m_pool, follow, reloading && items().keyed());
    // Nothing is placed until every item's widget knows where its item went.
    m_inLayout = true;
    // m_inLayout makes any layoutContent call during preparing and keeping the focus return at
    // once, so nothing is placed from half-updated frames.
    prepareLayout();
    if (reloading)
        keepFocusInView();
    m_inLayout = false;
    layoutContent();
    if (reloading)
        endReload();
    // Kept widgets no dequeue took back go to the pool only after endReload, so a focused widget
    // whose item left is still there to hand its focus on.
    m_visibleCells.dropKept(m_pool);
    for (auto &views : m_visibleSupplementary)
        views.dropKept(m_pool);
}

void CollectionView::prepareLayout() {
    // The size is recorded so layoutContent can tell when frames are stale.
    m_preparedFor = viewport()->size();
    m_layout->prepare(m_counts, m_preparedFor, overrides());
    setContentSize(m_layout->contentSize());
}

void CollectionView::layoutContent() {
    if (m_inLayout)
        return;
    // After invalidateLayout the recorded size matches, so the pass it starts places once and does
    // not loop; with no sections there are no frames to redo.
    if (m_preparedFor != QSizeF(viewport()->size()) && !m_counts.isEmpty()) {
        // A new size changes every frame: lay out again from scratch (this lays out the content again).
        invalidateLayout();
        return;
    }
    m_inLayout = true;
    const QRectF visible(contentOffset(), QSizeF(viewport()->size()));
    placeItems(visible);
    placeSupplementary(headerKind(), visible);
    placeSupplementary(footerKind(), visible);
    raiseSectionViews();
    m_inLayout = false;
}

void CollectionView::placeItems(const QRectF &visible) {
    const QList<IndexPath> shown = m_layout->itemsIn(visible);
    // Widgets of items that left the rectangle go to the pool before any new cell is asked for, so
    // the data source's dequeue can reuse them.
    m_visibleCells.recycleAllBut(m_pool, shown);
    for (const IndexPath &path : shown) {
        CollectionViewCell *cell = m_visibleCells.value(path);
        if (!cell)
            cell = makeCell(path);
        cell->setGeometry(contentViewRect(m_layout->frameForItem(path)));
    }
}

CollectionViewCell *CollectionView::makeCell(const IndexPath &indexPath) {
    CollectionViewCell *cell = m_dataSource ? m_dataSource->cellForItem(this, indexPath) : nullptr;
    if (!cell)
        cell = new CollectionViewCell;
    cell->setParent(contentView());
    // Unique: a recycled cell comes back here each time it is shown again.
    connect(cell, &CollectionViewCell::tapped, this, &CollectionView::onCellTapped, Qt::UniqueConnection);
    m_visibleCells.insert(indexPath, cell);
    cell->setGeometry(contentViewRect(m_layout->frameForItem(indexPath)));
    // The delegate sees the cell with its geometry set, before it is shown.
    if (m_delegate)
        m_delegate->willDisplayCell(this, cell, indexPath);
    cell->show();
    // By now the cell is recorded in m_visibleCells, so placeOfCell already answers for it.
    adoptCell(cell, indexPath);
    return cell;
}

ReusableView *CollectionView::shownCell(const IndexPath &path) const {
    return m_visibleCells.value(path);
}

std::optional<IndexPath> CollectionView::placeOfCell(const ReusableView *cell) const {
    return m_visibleCells.pathOf(qobject_cast<const CollectionViewCell *>(cell));
}

std::optional<IndexPath> CollectionView::neighbour(const IndexPath &from, int key) const {
    const int dx = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
    const int dy = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    const QRectF here = frameForItem(from);
    // Any key but the four arrows, or an item with no frame, has no neighbour.
    if ((!dx && !dy) || here.isNull())
        return std::nullopt;
    // Nearest first by the gap along the key's direction (a whole line at a time), then an item that
    // overlaps this one across it, then the one closest across it.
    std::optional<IndexPath> best;
    std::tuple<qreal, bool, qreal> bestScore;
    for (int s = 0; s < m_counts.size(); ++s) {
        for (int i = 0; i < m_counts.at(s); ++i) {
            const QRectF frame = m_layout->frameForItem({s, i});
            const QPointF towards = (frame.center() - here.center()) * 1.0;
            const qreal along = dx ? towards.x() * dx : towards.y() * dy;
            // Items not more than half a point ahead along the key, this item included, are
            // skipped.
            if (along <= 0.5)
                continue;
            const qreal gap =
                dx ? std::max(0.0, dx > 0 ? frame.left() - here.right() : here.left() - frame.right())
                   : std::max(0.0, dy > 0 ? frame.top() - here.bottom() : here.top() - frame.bottom());
            const bool overlaps = dx ? frame.top() < here.bottom() && frame.bottom() > here.top()
                                     : frame.left() < here.right() && frame.right() > here.left();
            const auto score =
                std::tuple(std::round(gap), !overlaps, std::abs(dx ? towards.y() : towards.x()));
            if (!best || score < bestScore) {
                best = IndexPath{s, i};
                bestScore = score;
            }
        }
    }
    return best;
}

void CollectionView::onCellTapped() {
    // A cell no longer in m_visibleCells selects nothing.
    if (const auto path = m_visibleCells.pathOf(qobject_cast<CollectionViewCell *>(sender())))
        selectItem(*path);
}

// A section view with controls stays placed off screen, so that Tab and Shift+Tab find its controls where
// they stand whatever the scroll; asked once per view, never per frame.
bool CollectionView::holdsControls(QWidget *view) {
    if (!view)
        return false;
    static const char *const kProperty = "kitHoldsControls";
    QVariant holds = view->property(kProperty);
    // The answer is stored on the view as a dynamic property on the first ask, so later frames
    // read it without walking the children.
    if (!holds.isValid()) {
        const auto children = view->findChildren<QWidget *>();
        holds = std::any_of(children.cbegin(), children.cend(),
                            [](const QWidget *child) { return child->focusPolicy() & Qt::TabFocus; });
        view->setProperty(kProperty, holds);
    }
    return holds.toBool();
}

void CollectionView::placeSupplementary(const QString &kind, const QRectF &visible) {
    auto &views = m_visibleSupplementary[kind];
    const bool header = kind == headerKind();
    QVarLengthArray<int, 8> shown;
    QVarLengthArray<QRectF, 8> frames;
    for (int s = 0; s < m_counts.size(); ++s) {
        const QRectF frame = header ? m_layout->frameForHeader(s) : m_layout->frameForFooter(s);
        // A section with an empty frame places no view; a placed view that holds Tab controls
        // stays even when off screen.
        if (!frame.isEmpty() && (frame.intersects(visible) || holdsControls(views.value(s)))) {
            shown.append(s);
            frames.append(frame);
        }
    }
    // First the views that left the screen, kept ones of a reload included, so that the sections that came
    // can take them.
    views.recycleAllBut(m_pool, shown);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const int s = shown.at(i);
        if (!views.contains(s)) {
            QWidget *view = m_dataSource
                                ? m_dataSource->viewForSupplementaryElement(this, kind, IndexPath{s, 0})
                                : nullptr;
            // A null answer is recorded too, so the data source is not asked again for that
            // section while it stays shown.
            views.insert(s, view);
            if (auto *reusable = qobject_cast<ReusableView *>(view))
                reusable->aimAt(this, sectionKey(s), IndexPath{s, 0});
            if (view) {
                view->setParent(contentView());
                view->show();
            }
        }
        if (QWidget *view = views.value(s)) {
            view->setGeometry(contentViewRect(frames.at(i)));
            // Headers are placed before footers, so this list grows in the stacking order
            // raiseSectionViews checks.
            m_sectionViewsOnTop.append(view);
        }
    }
}

// Section views stay above the cells, headers then footers, each in section order. Raising a view that is not
// on top moves it and paints it again, so a step that kept that order raises none.
void CollectionView::raiseSectionViews() {
    const QObjectList &children = contentView()->children();
    // Example: ten children and two section views compare children 8 and 9 with the list; fewer
    // children than views means not on top.
    const qsizetype from = children.size() - m_sectionViewsOnTop.size();
    bool onTop = from >= 0;
    for (qsizetype i = 0; onTop && i < m_sectionViewsOnTop.size(); ++i)
        onTop = children.at(from + i) == m_sectionViewsOnTop.at(i);
    if (!onTop)
        for (QWidget *view : std::as_const(m_sectionViewsOnTop))
            view->raise();
    // Emptied so the next pass collects only the views it places.
    m_sectionViewsOnTop.clear();
}

CollectionViewCell *CollectionView::cellForItem(const IndexPath &indexPath) const {
    return m_visibleCells.value(indexPath);
}

QList<CollectionViewCell *> CollectionView::visibleCells() const {
    return m_visibleCells.views();
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return m_visibleCells.paths();
}

std::optional<IndexPath> CollectionView::indexPathForItemAt(const QPointF &point) const {
    // A tiny rectangle at the point lets the layout's rectangle query answer for a point; the
    // first hit wins.
    const QList<IndexPath> hits = m_layout->itemsIn(QRectF(point, QSizeF(0.01, 0.01)));
    if (hits.isEmpty())
        return std::nullopt;
    return hits.first();
}

void CollectionView::scrollToItem(const IndexPath &indexPath, ScrollPosition position, bool animated) {
    const QRectF frame = m_layout->frameForItem(indexPath);
    // An index path the layout has no frame for scrolls nowhere.
    if (frame.isNull())
        return;
    const QSizeF view = viewport()->size();
    QPointF offset = contentOffset();
    switch (position) {
    case ScrollPosition::Top:
        offset.setY(frame.top());
        break;
    case ScrollPosition::CenteredVertically:
        offset.setY(frame.center().y() - view.height() / 2);
        break;
    case ScrollPosition::Left:
        offset.setX(frame.left());
        break;
    case ScrollPosition::CenteredHorizontally:
        offset.setX(frame.center().x() - view.width() / 2);
        break;
    case ScrollPosition::None:
        // None puts the item's top-left corner at the origin on both axes, before clamping.
        offset = frame.topLeft();
        break;
    }
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    // The offset is clamped to the scroll range: with a maximum y of 400, an item whose top is at
    // 900 scrolls to y 400.
    offset = QPointF(qBound(min.x(), offset.x(), max.x()), qBound(min.y(), offset.y(), max.y()));
    setContentOffset(offset, animated);
}

void CollectionView::selectItem(const IndexPath &indexPath) {
    // The signal fires before the delegate is told.
    Q_EMIT itemSelected(indexPath);
    if (m_delegate)
        m_delegate->didSelectItem(this, indexPath);
}

} // namespace kit
