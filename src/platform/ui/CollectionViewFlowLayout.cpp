/*
 * Computes and stores the frames of a flow layout: items fill lines across the scroll direction,
 * and lines, headers, insets and footers stack along it. prepare must run before any frame query;
 * it walks the sections in order, passing one running cursor through layoutSection, which asks the
 * optional Overrides first and the layout's own properties second. The stored lines of each
 * section let itemsIn skip whole lines instead of testing every frame. Setters only change values
 * and emit invalidated; stored frames stay as they were until prepare runs again.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

namespace kit {

namespace {
// An unset function and a function that returns std::nullopt both give the fallback.
template <typename T, typename F, typename Arg> T answer(const F &f, const Arg &arg, T fallback) {
    if (!f)
        return fallback;
    return f(arg).value_or(fallback);
}
} // namespace

CollectionViewFlowLayout::CollectionViewFlowLayout(QObject *parent) : QObject(parent) {}

// Emits even when the value is unchanged; frames are recomputed only by the next prepare.
void CollectionViewFlowLayout::setItemSize(const QSizeF &size) {
    m_itemSize = size;
    Q_EMIT invalidated();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(qreal spacing) {
    m_lineSpacing = spacing;
    Q_EMIT invalidated();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(qreal spacing) {
    m_interitemSpacing = spacing;
    Q_EMIT invalidated();
}

void CollectionViewFlowLayout::setSectionInset(const QMarginsF &inset) {
    m_sectionInset = inset;
    Q_EMIT invalidated();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const QSizeF &size) {
    m_headerSize = size;
    Q_EMIT invalidated();
}

void CollectionViewFlowLayout::setFooterReferenceSize(const QSizeF &size) {
    m_footerSize = size;
    Q_EMIT invalidated();
}

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    m_direction = direction;
    Q_EMIT invalidated();
}

qreal CollectionViewFlowLayout::mainStart(const QRectF &r) const {
    return m_direction == ScrollDirection::Vertical ? r.top() : r.left();
}

qreal CollectionViewFlowLayout::mainEnd(const QRectF &r) const {
    return m_direction == ScrollDirection::Vertical ? r.bottom() : r.right();
}

void CollectionViewFlowLayout::prepare(const QVector<int> &itemCounts, const QSizeF &viewSize,
                                       const Overrides &overrides) {
    // Clearing first drops the old sections' frames and lines; resize alone would keep them and
    // append to their lines.
    m_sections.clear();
    m_sections.resize(itemCounts.size());
    // One cursor runs through all sections, so each section starts where the previous footer
    // ended; its final value is the content length.
    qreal cursor = 0;
    for (int s = 0; s < itemCounts.size(); ++s)
        layoutSection(s, itemCounts.at(s), cursor, viewSize, overrides);
    m_contentSize = m_direction == ScrollDirection::Vertical ? QSizeF(viewSize.width(), cursor)
                                                             : QSizeF(cursor, viewSize.height());
}

// Works in "main" (scroll direction) and "cross" coordinates, then maps them to x/y.
void CollectionViewFlowLayout::layoutSection(int section, int count, qreal &cursor, const QSizeF &viewSize,
                                             const Overrides &o) {
    const bool vertical = m_direction == ScrollDirection::Vertical;
    const auto rect = [vertical](qreal main, qreal cross, qreal mainLength, qreal crossLength) {
        return vertical ? QRectF(cross, main, crossLength, mainLength)
                        : QRectF(main, cross, mainLength, crossLength);
    };
    // An unset size (-1 x -1) counts as zero.
    const auto mainOf = [vertical](const QSizeF &s) {
        return std::max<qreal>(0, vertical ? s.height() : s.width());
    };
    const auto crossOf = [vertical](const QSizeF &s) {
        return std::max<qreal>(0, vertical ? s.width() : s.height());
    };
    // Every per-section value is read once here, so the overrides are called once per section, but
    // the item size is asked once per item.
    const QMarginsF inset = answer(o.sectionInset, section, m_sectionInset);
    const qreal lineSpacing = answer(o.lineSpacing, section, m_lineSpacing);
    const qreal itemSpacing = answer(o.interitemSpacing, section, m_interitemSpacing);
    const QSizeF header = answer(o.headerSize, section, m_headerSize);
    const QSizeF footer = answer(o.footerSize, section, m_footerSize);
    const qreal crossExtent = crossOf(viewSize);
    const qreal insetBefore = vertical ? inset.top() : inset.left();
    const qreal insetAfter = vertical ? inset.bottom() : inset.right();
    const qreal crossStart = vertical ? inset.left() : inset.top();
    // Cross room for items after both cross insets; e.g. width 320 with left and right insets of
    // 10 leaves 300.
    const qreal crossAvailable = crossExtent - crossStart - (vertical ? inset.right() : inset.bottom());

    SectionFrames &frames = m_sections[section];
    if (mainOf(header) > 0)
        frames.header = rect(cursor, 0, mainOf(header), crossExtent);
    cursor += mainOf(header) + insetBefore;

    // With zero items no line is made, yet the cursor still advances by both insets.
    frames.items.resize(count);
    int index = 0;
    while (index < count) {
        // Fill one line greedily, then spread the spare room between its items.
        Line line{cursor, 0, index, 0};
        qreal used = 0;
        QVector<QSizeF> sizes;
        while (index < count) {
            const QSizeF size = answer(o.itemSize, IndexPath{section, index}, m_itemSize);
            // The first item of a line is always taken, even when wider than the line, so each
            // line holds at least one item and the loop always advances.
            const qreal needed = used + (sizes.isEmpty() ? 0 : itemSpacing) + crossOf(size);
            // The small tolerance keeps an exact fit from moving to the next line through rounding
            // in the sum.
            if (!sizes.isEmpty() && needed > crossAvailable + 0.001)
                break;
            used = needed;
            sizes.append(size);
            line.extent = std::max(line.extent, mainOf(size));
            ++index;
        }
        line.count = int(sizes.size());
        // Worked case, vertical, width 320, no inset, 50x50 items, spacing 10: five items use 290
        // (a sixth would need 350), spare is 30, gap is 10 + 30/4 = 17.5, so items start at 0,
        // 67.5, 135, 202.5 and 270 and the last ends at 320.
        const qreal spare = std::max<qreal>(0, crossAvailable - used);
        const qreal gap = line.count > 1 ? itemSpacing + spare / (line.count - 1) : 0;
        // A lone item is centred; an oversized lone item has no spare and starts at the inset.
        qreal crossPos = crossStart + (line.count == 1 ? spare / 2 : 0);
        for (int i = 0; i < line.count; ++i) {
            const QSizeF size = sizes.at(i);
            // Items of different sizes are centred on the line.
            const qreal mainPos = cursor + (line.extent - mainOf(size)) / 2;
            frames.items[line.firstItem + i] = rect(mainPos, crossPos, mainOf(size), crossOf(size));
            crossPos += crossOf(size) + gap;
        }
        frames.lines.append(line);
        // Line spacing goes only between lines, never after the last one.
        cursor += line.extent + (index < count ? lineSpacing : 0);
    }
    cursor += insetAfter;
    if (mainOf(footer) > 0)
        frames.footer = rect(cursor, 0, mainOf(footer), crossExtent);
    cursor += mainOf(footer);
}

QRectF CollectionViewFlowLayout::frameForItem(const IndexPath &indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= m_sections.size())
        return {};
    // value() gives an empty rectangle for a row outside the section.
    return m_sections.at(indexPath.section).items.value(indexPath.row);
}

// Asked for every section on every scroll step: no copy of the section's frames.
QRectF CollectionViewFlowLayout::frameForHeader(int section) const {
    return section >= 0 && section < m_sections.size() ? m_sections.at(section).header : QRectF();
}

QRectF CollectionViewFlowLayout::frameForFooter(int section) const {
    return section >= 0 && section < m_sections.size() ? m_sections.at(section).footer : QRectF();
}

// Results come section by section and, within a section, line by line in item order.
QList<IndexPath> CollectionViewFlowLayout::itemsIn(const QRectF &area) const {
    QList<IndexPath> result;
    const qreal start = mainStart(area);
    const qreal end = mainEnd(area);
    for (int s = 0; s < m_sections.size(); ++s) {
        const SectionFrames &frames = m_sections.at(s);
        // Lines are in scroll order: skip those that end before the area.
        auto line = std::lower_bound(frames.lines.begin(), frames.lines.end(), start,
                                     [](const Line &l, qreal y) { return l.start + l.extent <= y; });
        // lower_bound finds the first line ending after the area's start; lines were laid out with
        // a rising cursor, so this order holds. Each item is still tested, because centred items
        // may not fill their line.
        for (; line != frames.lines.end() && line->start < end; ++line)
            for (int i = line->firstItem; i < line->firstItem + line->count; ++i)
                if (frames.items.at(i).intersects(area))
                    result.append(IndexPath{s, i});
    }
    return result;
}

} // namespace kit
