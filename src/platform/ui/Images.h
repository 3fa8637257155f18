#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace kit {

// The app's images by name, each drawn from an icon of the installed Breeze theme in one colour.
class Images {
public:
    // Registers (or replaces) an image name; the icon is looked up in the Breeze theme by its name.
    static void registerImage(const QString &name, const QString &themeIconName, const QColor &color);
    static bool contains(const QString &name);

    // Null for unknown names or icons missing from the theme.
    static QPixmap pixmap(const QString &name, const QSize &size);
    static QIcon icon(const QString &name);

    // A backdrop picture (artwork that is a filled square inside a transparent rim): only the square, ready
    // to be stretched over a whole view.
    static QImage backdrop(const QString &name);
    // The opaque square of such artwork, found along its middle row and column.
    static QImage paintedSquare(const QImage &image);

    // A pixmap of the size filled with the colour; null for an empty size.
    static QPixmap colorImage(const QColor &color, const QSizeF &size);

    // Path of the theme's SVG for the icon name (largest scalable size), empty when missing.
    static QString themeIconPath(const QString &themeIconName);
};

} // namespace kit
