/*
 * Lays out a list of rows grouped in sections inside a scrolled content view. A data source
 * supplies counts, cells and titles; a delegate supplies heights and section views. measure()
 * turns the answers into y positions per section (m_sections) and a total content height.
 * layoutContent then creates, repositions or recycles only the cells and header/footer views that
 * intersect the visible range, using m_pool and the factories registered by class name. During
 * reloadData, views whose keyed items survive are kept; dequeueReusableCell and keptSectionView
 * hand them back first, and unclaimed ones go to the pool afterwards. m_inLayout stops layout from
 * re-entering while the table measures or places.
 */
#include "platform/ui/TableView.h"

#include "platform/core/Palette.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <QLabel>
#include <QScopeGuard>

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcKitTable, "tavrix.kit.table")

namespace kit {

namespace {
// Height used for a header or footer that has a title but neither a delegate height nor a positive
// default height.
constexpr qreal kTitledSectionHeight = 28;
const QString kStandardSectionView = QStringLiteral("kit.TableViewHeaderFooterView");

int heightOf(QWidget *view) {
    // An explicitly resized widget keeps its height. Otherwise the size hint is used, clamped to 0
    // because an invalid hint is negative.
    return view->testAttribute(Qt::WA_Resized) ? view->height() : qMax(0, view->sizeHint().height());
}

bool intersects(qreal top, qreal height, qreal visibleTop, qreal visibleBottom) {
    // The test is half-open: a frame from 100 to 144 does not intersect a visible range starting
    // at 144. Zero or negative heights never count as visible.
    return height > 0 && top < visibleBottom && top + height > visibleTop;
}
} // namespace

TableView::TableView(Style style, QWidget *parent) : CellScrollView(parent), m_style(style) {
    setObjectName(QStringLiteral("tableView"));
    m_pool.setFocusHeir(this);
    setBackgroundColor(style == Style::Grouped ? Palette::groupedBackground() : Palette::white());
}

TableView::~TableView() = default;

void TableView::registerCell(const QString &className, CellFactory factory) {
    m_cellFactories.insert(className, std::move(factory));
}

void TableView::registerHeaderFooterView(const QString &className, ViewFactory factory) {
    m_viewFactories.insert(className, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCell(const QString &className, const IndexPath &indexPath) {
    // Lookup order: a view kept from the current reload for this exact path and class, then the
    // pool, then the registered factory. An unknown class logs a warning and gets a plain
    // TableViewCell.
    if (TableViewCell *kept = m_visibleCells.takeKept(indexPath, className)) {
        kept->prepareForReuse();
        return kept;
    }
    if (auto *cell = qobject_cast<TableViewCell *>(m_pool.dequeue(className)))
        return cell;
    const auto factory = m_cellFactories.value(className);
    if (!factory)
        qCWarning(lcKitTable) << "no cell registered as" << className;
    TableViewCell *cell = factory ? factory() : new TableViewCell;
    cell->setReuseIdentifier(className);
    cell->setParent(contentView());
    return cell;
}

ReusableView *TableView::dequeueReusableHeaderFooterView(const QString &className) {
    if (ReusableView *kept = keptSectionView(className))
        return kept;
    if (ReusableView *view = m_pool.dequeue(className))
        return view;
    const auto factory = m_viewFactories.value(className);
    if (!factory)
        qCWarning(lcKitTable) << "no header or footer view registered as" << className;
    ReusableView *view = factory ? factory() : new ReusableView;
    view->setReuseIdentifier(className);
    view->setParent(contentView());
    return view;
}

ReusableView *TableView::keptSectionView(const QString &className) {
    // m_askedSection is set only while makeSectionView asks the delegate, so kept section views
    // are handed out only for the section being asked about.
    if (!m_askedSection)
        return nullptr;
    const auto [header, section] = *m_askedSection;
    auto *kept = qobject_cast<ReusableView *>(sectionViews(header).takeKept(section, className));
    if (kept)
        kept->prepareForReuse();
    return kept;
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    m_separatorStyle = style;
    layoutContent();
}

void TableView::setSeparatorColor(const QColor &color) {
    m_separatorColor = color;
    layoutContent();
}

void TableView::setSeparatorInset(qreal left, qreal right) {
    m_separatorLeft = left;
    m_separatorRight = right;
    layoutContent();
}

void TableView::setTableHeaderView(QWidget *view) {
    replaceTableView(m_tableHeaderView, view);
}

void TableView::setTableFooterView(QWidget *view) {
    replaceTableView(m_tableFooterView, view);
}

void TableView::replaceTableView(QPointer<QWidget> &slot, QWidget *view) {
    // Setting the same widget again does not delete it. Passing nullptr deletes the old one and
    // clears the slot. Reloading is needed because the table header's height shifts every section.
    if (slot != view)
        delete slot;
    slot = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    reloadData();
}

int TableView::numberOfRows(int section) const {
    // An out-of-range section reports 0 rows rather than failing.
    return section >= 0 && section < m_sections.size() ? int(m_sections.at(section).rowTops.size()) : 0;
}

int TableView::contentWidth() const {
    return viewport()->width();
}

void TableView::reloadData() {
    // Nothing is placed until every row's widget knows where its item went.
    m_inLayout = true;
    measure();
    // Old sections are matched to new ones by the data source's keys. Headers and footers follow
    // their section across the reload.
    const SectionFollow sections = followSections(int(m_sections.size()), [this](int section) {
        return m_dataSource ? m_dataSource->keyForSection(this, section) : QString();
    });
    m_visibleHeaders.keepForReload(m_pool, sections, sectionsKeyed());
    m_visibleFooters.keepForReload(m_pool, sections, sectionsKeyed());
    // moved maps old row paths to new ones by row key, so visible cells are kept under the row
    // they now show.
    const QHash<IndexPath, IndexPath> moved = beginReload(rowCounts(), [this](const IndexPath &path) {
        return m_dataSource ? m_dataSource->keyForRow(this, path) : QString();
    });
    m_visibleCells.keepForReload(m_pool, placeAfter(moved), items().keyed());
    applyContentSize();
    keepFocusInView();
    m_inLayout = false;
    layoutContent();
    endReload();
    // Kept views the data source did not claim while the table was being laid out go back to the
    // pool.
    m_visibleCells.dropKept(m_pool);
    m_visibleHeaders.dropKept(m_pool);
    m_visibleFooters.dropKept(m_pool);
}

void TableView::reloadRowHeights() {
    // Only positions change. Visible cells stay keyed by their paths and are moved by
    // layoutContent, with no keep/drop pass.
    measure();
    applyContentSize();
    layoutContent();
}

QVector<int> TableView::rowCounts() const {
    QVector<int> counts;
    counts.reserve(m_sections.size());
    for (const Section &section : m_sections)
        counts.append(int(section.rowTops.size()));
    return counts;
}

void TableView::applyContentSize() {
    setContentSize(QSizeF(contentWidth(), m_contentHeight));
}

void TableView::measure() {
    m_sections.clear();
    // Example: a 100-high table header, a 28-high section header and two 44-high rows give top
    // 100, rowTops 128 and 172, and bottom 216.
    qreal y = m_tableHeaderView ? heightOf(m_tableHeaderView) : 0;
    m_sectionsTop = y;
    const int sections = m_dataSource ? m_dataSource->numberOfSections(this) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.top = y;
        section.headerHeight = sectionViewHeight(true, s);
        y += section.headerHeight;
        // m_dataSource is non-null here, because sections is 0 without it.
        const int rows = m_dataSource->numberOfRows(this, s);
        section.rowTops.reserve(rows);
        section.rowHeights.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            const qreal h =
                (m_delegate ? m_delegate->heightForRow(this, {s, r}) : std::nullopt).value_or(m_rowHeight);
            section.rowTops.append(y);
            section.rowHeights.append(h);
            y += h;
        }
        section.footerHeight = sectionViewHeight(false, s);
        y += section.footerHeight;
        section.bottom = y;
        m_sections.append(section);
    }
    if (m_tableFooterView)
        y += heightOf(m_tableFooterView);
    m_contentHeight = y;
}

qreal TableView::sectionViewHeight(bool header, int section) {
    const auto asked = !m_delegate ? std::nullopt
                       : header    ? m_delegate->heightForHeader(this, section)
                                   : m_delegate->heightForFooter(this, section);
    // A delegate answer wins even when it is 0, which removes the view because zero heights never
    // intersect.
    if (asked)
        return *asked;
    const qreal fallback = header ? m_headerHeight : m_footerHeight;
    // Example: with m_headerHeight 0, a section titled "A" gets 28, while an untitled one gets 0
    // and shows no header.
    return fallback <= 0 && sectionTitle(header, section) ? kTitledSectionHeight : fallback;
}

std::optional<QString> TableView::sectionTitle(bool header, int section) {
    if (!m_dataSource)
        return std::nullopt;
    return header ? m_dataSource->titleForHeader(this, section) : m_dataSource->titleForFooter(this, section);
}

QWidget *TableView::makeSectionView(bool header, int section) {
    // The scope guard clears m_askedSection on every return path, including the early ones.
    m_askedSection = {header, section};
    const auto asked = qScopeGuard([this] { m_askedSection.reset(); });
    QWidget *view = !m_delegate ? nullptr
                    : header    ? m_delegate->viewForHeader(this, section)
                                : m_delegate->viewForFooter(this, section);
    if (view)
        return view;
    const auto title = sectionTitle(header, section);
    if (!title)
        return nullptr;
    // The standard titled view is reused like any other: a kept one first, then the pool, then a
    // new one.
    auto *standard = qobject_cast<TableViewHeaderFooterView *>(keptSectionView(kStandardSectionView));
    if (!standard)
        standard = qobject_cast<TableViewHeaderFooterView *>(m_pool.dequeue(kStandardSectionView));
    if (!standard) {
        standard = new TableViewHeaderFooterView;
        standard->setReuseIdentifier(kStandardSectionView);
    }
    standard->textLabel()->setText(*title);
    return standard;
}

void TableView::layoutContent() {
    if (m_inLayout)
        return;
    // When the width changed, setContentSize triggers another layout, so this pass stops early.
    if (contentSize().width() != contentWidth()) {
        setContentSize(QSizeF(contentWidth(), contentSize().height())); // lays out again
        return;
    }
    m_inLayout = true;
    const qreal top = contentOffset().y();
    const qreal bottom = top + viewport()->height();
    // Rows are placed before section views so that headers can be raised above cells.
    placeTableViews();
    placeRows(top, bottom);
    placeSectionViews(top, bottom);
    m_inLayout = false;
}

void TableView::placeTableViews() {
    if (m_tableHeaderView)
        m_tableHeaderView->setGeometry(
            contentViewRect(QRectF(0, 0, contentWidth(), heightOf(m_tableHeaderView))));
    if (m_tableFooterView) {
        // Without sections, the footer sits directly under the table header.
        const qreal y = m_sections.isEmpty() ? m_sectionsTop : m_sections.last().bottom;
        m_tableFooterView->setGeometry(
            contentViewRect(QRectF(0, int(y), contentWidth(), heightOf(m_tableFooterView))));
    }
}

void TableView::placeRows(qreal top, qreal bottom) {
    // Rows are recycled first so that rows coming into view can reuse those cells.
    m_visibleCells.recycleIf(m_pool, [&](const IndexPath &path) {
        const QRectF frame = rectForRow(path);
        return !intersects(frame.top(), frame.height(), top, bottom);
    });
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections.at(s);
        if (section.bottom <= top || section.top >= bottom)
            continue;
        // First row whose bottom lies below the visible top.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top);
        // upper_bound finds the first row starting below top; the row before it contains top.
        // Example: rowTops 128, 172, 216 and top 180 give upper_bound at 216, so r is 1.
        int r = int(std::max<qsizetype>(0, (first - section.rowTops.begin()) - 1));
        for (; r < section.rowTops.size() && section.rowTops.at(r) < bottom; ++r) {
            const IndexPath path{s, r};
            if (!intersects(section.rowTops.at(r), section.rowHeights.at(r), top, bottom))
                continue;
            TableViewCell *cell = m_visibleCells.value(path);
            if (!cell)
                cell = makeCell(path);
            cell->setGeometry(contentViewRect(rectForRow(path)));
            // The separator is reapplied on every pass, so style changes reach existing cells too.
            cell->setSeparator(m_separatorStyle == SeparatorStyle::SingleLine, m_separatorColor,
                               m_separatorLeft, m_separatorRight);
        }
    }
}

TableViewCell *TableView::makeCell(const IndexPath &indexPath) {
    TableViewCell *cell = m_dataSource->cellForRow(this, indexPath);
    // A null cell from the data source is replaced by a plain TableViewCell so the row still
    // occupies its slot.
    if (!cell)
        cell = new TableViewCell;
    cell->setParent(contentView());
    // Unique: a recycled cell comes back here each time it is shown again.
    connect(cell, &TableViewCell::tapped, this, &TableView::onCellTapped, Qt::UniqueConnection);
    m_visibleCells.insert(indexPath, cell);
    cell->setGeometry(contentViewRect(rectForRow(indexPath)));
    // willDisplayCell runs after the cell has its geometry but before it is shown.
    if (m_delegate)
        m_delegate->willDisplayCell(this, cell, indexPath);
    cell->show();
    adoptCell(cell, indexPath);
    return cell;
}

ReusableView *TableView::shownCell(const IndexPath &path) const {
    return m_visibleCells.value(path);
}

std::optional<IndexPath> TableView::placeOfCell(const ReusableView *cell) const {
    return m_visibleCells.pathOf(qobject_cast<const TableViewCell *>(cell));
}

void TableView::onCellTapped() {
    // A tap from a cell that is no longer among the visible ones is ignored.
    if (const auto path = m_visibleCells.pathOf(qobject_cast<TableViewCell *>(sender())))
        selectRow(*path);
}

std::optional<QRectF> TableView::sectionViewFrame(bool header, int section, qreal top, qreal bottom) const {
    if (section >= m_sections.size())
        return std::nullopt;
    const Section &s = m_sections.at(section);
    qreal y = header ? s.top : s.bottom - s.footerHeight;
    const qreal height = header ? s.headerHeight : s.footerHeight;
    // Plain tables keep a section's header at the top while the section scrolls by.
    if (header && m_style == Style::Plain && top > s.top)
        y = std::min(top, s.bottom - s.footerHeight - s.headerHeight);
    if (!intersects(y, height, top, bottom))
        return std::nullopt;
    return QRectF(0, int(y), contentWidth(), int(height));
}

void TableView::placeSectionViews(qreal top, qreal bottom) {
    // First the views of sections that left the screen or no longer exist, kept ones of a reload included,
    // so that the sections that came can take them.
    for (const bool header : {true, false})
        sectionViews(header).recycleIf(
            m_pool, [&](int section) { return !sectionViewFrame(header, section, top, bottom); });
    for (int s = 0; s < m_sections.size(); ++s) {
        placeSectionView(true, s, top, bottom);
        placeSectionView(false, s, top, bottom);
    }
}

void TableView::placeSectionView(bool header, int section, qreal top, qreal bottom) {
    const std::optional<QRectF> frame = sectionViewFrame(header, section, top, bottom);
    if (!frame)
        return;
    VisibleViews<QWidget, int> &visible = sectionViews(header);
    if (!visible.contains(section)) {
        QWidget *view = makeSectionView(header, section);
        // nullptr is recorded too, so a section without a view is not asked again while it stays
        // visible.
        visible.insert(section, view);
        if (auto *reusable = qobject_cast<ReusableView *>(view))
            reusable->aimAt(this, sectionKey(section), IndexPath{section, 0});
        if (view) {
            view->setParent(contentView());
            view->setGeometry(contentViewRect(*frame));
            // Only headers get a willDisplay call from the delegate.
            if (header && m_delegate)
                m_delegate->willDisplayHeaderView(this, view, section);
            view->show();
        }
    }
    if (QWidget *view = visible.value(section)) {
        // Geometry is set again on every pass because plain-style headers move with the visible
        // top.
        view->setGeometry(contentViewRect(*frame));
        view->raise();
    }
}

TableViewCell *TableView::cellForRow(const IndexPath &indexPath) const {
    return m_visibleCells.value(indexPath);
}

QList<TableViewCell *> TableView::visibleCells() const {
    return m_visibleCells.views();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const {
    return m_visibleCells.paths();
}

QRectF TableView::rectForRow(const IndexPath &indexPath) const {
    // An invalid path gives a null rect, which scrollToRow treats as nothing to scroll to.
    if (indexPath.section < 0 || indexPath.section >= m_sections.size())
        return {};
    const Section &section = m_sections.at(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= section.rowTops.size())
        return {};
    return QRectF(0, section.rowTops.at(indexPath.row), contentWidth(), section.rowHeights.at(indexPath.row));
}

QRectF TableView::rectForHeader(int section) const {
    if (section < 0 || section >= m_sections.size())
        return {};
    return QRectF(0, m_sections.at(section).top, contentWidth(), m_sections.at(section).headerHeight);
}

std::optional<IndexPath> TableView::indexPathForRowAt(const QPointF &point) const {
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections.at(s);
        // The point is in content coordinates.
        if (point.y() < section.top || point.y() >= section.bottom)
            continue;
        auto next = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y());
        const int r = int(next - section.rowTops.begin()) - 1;
        // Points on a header or footer fall outside every row and give nullopt.
        if (r >= 0 && point.y() < section.rowTops.at(r) + section.rowHeights.at(r))
            return IndexPath{s, r};
    }
    return std::nullopt;
}

void TableView::scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated) {
    const QRectF frame = rectForRow(indexPath);
    if (frame.isNull())
        return;
    const qreal height = viewport()->height();
    qreal y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        y = frame.top();
        break;
    case ScrollPosition::Middle:
        y = frame.center().y() - height / 2;
        break;
    case ScrollPosition::Bottom:
        y = frame.bottom() - height;
        break;
    case ScrollPosition::None:
        // None scrolls as little as possible. Example: a viewport 600 high at offset 0 and a row
        // spanning 700 to 744 give y 144.
        if (frame.top() < y)
            y = frame.top();
        else if (frame.bottom() > y + height)
            y = frame.bottom() - height;
        break;
    }
    // Clamping keeps rows near either end from scrolling past the content.
    y = qBound(minimumContentOffset().y(), y, maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::selectRow(const IndexPath &indexPath) {
    // The signal is emitted before the delegate is told.
    Q_EMIT rowSelected(indexPath);
    if (m_delegate)
        m_delegate->didSelectRow(this, indexPath);
}

} // namespace kit
