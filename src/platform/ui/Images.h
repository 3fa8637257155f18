#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace kit {

// The app's images by name, each an SVG of the installed Breeze theme drawn in one colour, or a status mark
// that the kit draws itself.
class Images {
public:
    // Registers (or replaces) an image name. The source is the SVG's own path: absolute, a resource
    // (":/..."), or relative to the Breeze theme's folder ("actions/32/go-home.svg").
    static void registerImage(const QString &name, const QString &source, const QColor &color);
    // A status mark: a tick or a cross in `ink` over a disc of `color`. A theme emblem drawn in one colour
    // would be a plain square, its tick or cross lost in the tint.
    enum class Mark { Tick, Cross };
    static void registerMark(const QString &name, Mark mark, const QColor &color, const QColor &ink);
    static bool contains(const QString &name);

    // Null for unknown names or missing art.
    static QPixmap pixmap(const QString &name, const QSize &size);
    // Drawn at whatever size it is painted; each SVG is parsed once for all sizes and names.
    static QIcon icon(const QString &name);

    // A backdrop picture (artwork that is a filled square inside a transparent rim): only the square, ready
    // to be stretched over a whole view.
    static QImage backdrop(const QString &name);
    // The opaque square of such artwork, found along its middle row and column.
    static QImage paintedSquare(const QImage &image);

    // A pixmap of the size filled with the colour; null for an empty size.
    static QPixmap colorImage(const QColor &color, const QSizeF &size);

    // Full path of a registered source, as drawn.
    static QString sourcePath(const QString &source);
};

} // namespace kit
