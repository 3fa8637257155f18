#pragma once

#include "platform/ui/IndexPath.h"

#include <QMarginsF>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <functional>
#include <optional>

namespace kit {

// Lines of items per section, with an optional header and footer per section. Vertical scrolling fills
// rows left to right; horizontal scrolling fills columns top to bottom. A line with several items spreads
// the spare room between them; a lone item is centred.
class CollectionViewFlowLayout : public QObject {
    Q_OBJECT
public:
    enum class ScrollDirection { Vertical, Horizontal };

    explicit CollectionViewFlowLayout(QObject *parent = nullptr);

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF &size);
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing);
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing);
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF &inset);
    // Only the height counts for vertical scrolling and only the width for horizontal.
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF &size);
    QSizeF footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSizeF &size);
    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction);

    // Per-section or per-item answers that override the values above (set by the collection view from
    // its delegate; unset answers fall back to the layout's values).
    struct Overrides {
        std::function<std::optional<QSizeF>(const IndexPath &)> itemSize;
        std::function<std::optional<QMarginsF>(int)> sectionInset;
        std::function<std::optional<qreal>(int)> lineSpacing;
        std::function<std::optional<qreal>(int)> interitemSpacing;
        std::function<std::optional<QSizeF>(int)> headerSize;
        std::function<std::optional<QSizeF>(int)> footerSize;
    };

    // Computes every frame for the given item counts in a view of the given size.
    void prepare(const QVector<int> &itemCounts, const QSizeF &viewSize, const Overrides &overrides = {});
    QSizeF contentSize() const { return m_contentSize; }
    QRectF frameForItem(const IndexPath &indexPath) const;
    // Empty rectangles when the section has no header (footer).
    QRectF frameForHeader(int section) const;
    QRectF frameForFooter(int section) const;
    // Items whose frames meet the rectangle, in order.
    QList<IndexPath> itemsIn(const QRectF &rect) const;

Q_SIGNALS:
    void invalidated();

private:
    struct Line {
        qreal start = 0; // along the scroll direction
        qreal extent = 0;
        int firstItem = 0; // index into the section's frames
        int count = 0;
    };
    struct SectionFrames {
        QRectF header;
        QRectF footer;
        QVector<QRectF> items;
        QVector<Line> lines;
    };
    void layoutSection(int section, int count, qreal &cursor, const QSizeF &viewSize, const Overrides &o);
    qreal mainStart(const QRectF &r) const;
    qreal mainEnd(const QRectF &r) const;

    QSizeF m_itemSize = QSizeF(50, 50);
    qreal m_lineSpacing = 10;
    qreal m_interitemSpacing = 10;
    QMarginsF m_sectionInset;
    QSizeF m_headerSize = QSizeF(0, 0);
    QSizeF m_footerSize = QSizeF(0, 0);
    ScrollDirection m_direction = ScrollDirection::Vertical;
    QVector<SectionFrames> m_sections;
    QSizeF m_contentSize;
};

} // namespace kit
