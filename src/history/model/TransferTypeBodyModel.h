#pragma once

#include "platform/core/JsonMapper.h"

#include <QList>
#include <QStringList>

#include <functional>

// One record type of the account history: the key sent as "trans_type", the name shown for it, its column
// titles and the class name of the row that shows one record. The widths are worked out after decoding.
struct TransferTypeBodyModel {
    QString key;
    QString value;
    QStringList titles;
    QList<qreal> titleWidth;
    qreal maxX = 0;
    QString clsName;

    // Width of a title's widest line in the titles' font, in points.
    using Measure = std::function<qreal(const QString &)>;

    // No column is narrower than a quarter of the record box, and a long title widens its column and every
    // column after it, so the widths never shrink from left to right.
    void computeColumnWidths(const Measure &measure, qreal boxWidth);

    static constexpr qreal titleMargin = 10; // space on each side of a title

    static const QList<kit::JsonField<TransferTypeBodyModel>> &jsonFields() {
        using M = TransferTypeBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("key", &M::key),
            kit::field("value", &M::value),
            kit::field("titles", &M::titles),
            kit::field("clsName", &M::clsName),
        };
        return fields;
    }
};
