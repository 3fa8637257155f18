/*
 * Optional hooks a collection view's delegate may implement: selection and display notices, plus
 * per-section or per-item flow-layout values. Every layout answer returns std::nullopt unless
 * overridden, and an empty answer falls back to the layout's own property, so a delegate supplies
 * only the values that differ.
 */
#pragma once

#include "platform/ui/IndexPath.h"

#include <QMarginsF>
#include <QSizeF>

#include <optional>

namespace kit {

class CollectionView;
class CollectionViewCell;

// Taps and flow-layout answers of a collection; unset answers use the layout's own values.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItem(CollectionView *, const IndexPath &) {}
    virtual void willDisplayCell(CollectionView *, CollectionViewCell *, const IndexPath &) {}
    virtual std::optional<QSizeF> sizeForItem(CollectionView *, const IndexPath &) { return std::nullopt; }
    virtual std::optional<QMarginsF> insetForSection(CollectionView *, int) { return std::nullopt; }
    virtual std::optional<qreal> minimumLineSpacing(CollectionView *, int) { return std::nullopt; }
    virtual std::optional<qreal> minimumInteritemSpacing(CollectionView *, int) { return std::nullopt; }
    // Only the length along the scroll direction counts; zero or less means the section gets no
    // header frame.
    virtual std::optional<QSizeF> referenceSizeForHeader(CollectionView *, int) { return std::nullopt; }
    virtual std::optional<QSizeF> referenceSizeForFooter(CollectionView *, int) { return std::nullopt; }
};

} // namespace kit
