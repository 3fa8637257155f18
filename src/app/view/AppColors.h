#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

QColor themeColor();
QColor appBackgroundColor();

// "#RRGGBB" in either case with the given alpha (clamped to 0...1); any other text gives opaque black.
QColor colorFromHexString(const QString &hex, double alpha = 1.0);
// An image of `size` points (one pixel per point) filled with the colour; a null image for an empty size.
QImage imageWithColor(const QColor &color, const QSizeF &size);
