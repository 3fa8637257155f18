/*
 * Keeps named images and draws them on demand. Each name maps to either an SVG path with an
 * optional tint, or a tick or cross mark on a disc. pixelsOf draws a name at an exact device-pixel
 * size and caches the result under the name and size; every registration clears that cache. Parsed
 * SVG renderers are cached per path for the life of the process, failures included. Icons wrap an
 * engine that draws through the same cache at whatever size they are painted, and backdrop crops
 * the opaque square out of a drawn pixmap.
 */
#include "platform/ui/Images.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>
#include <optional>

namespace kit {

namespace {
const QString kThemeRoot = QStringLiteral("/usr/share/icons/breeze");

// For a mark, path is empty and color fills the disc. For an SVG, an invalid color keeps the art's
// own colours, and ink is unused.
struct Entry {
    QString path;
    QColor color;
    std::optional<Images::Mark> mark;
    QColor ink;
};

QHash<QString, Entry> &registry() {
    static QHash<QString, Entry> entries;
    return entries;
}

// Drawn pixmaps by name and pixel size: screens ask again on every paint.
QHash<QString, QPixmap> &cache() {
    static QHash<QString, QPixmap> pixmaps;
    return pixmaps;
}

// For example, name "home" at 48 by 48 pixels gives the key "home@48x48".
QString cacheKey(const QString &name, const QSize &pixels) {
    return name + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height());
}

// One parsed SVG per file, kept for every size and every name that draws it; null when the file is missing
// or not an SVG, so a broken source is not read again.
QSvgRenderer *rendererFor(const QString &path) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    if (const auto it = renderers.constFind(path); it != renderers.constEnd())
        return it->get();
    std::shared_ptr<QSvgRenderer> renderer;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        renderer = std::make_shared<QSvgRenderer>(path);
        if (!renderer->isValid())
            renderer.reset();
    }
    // A null renderer is stored as well, so a missing or invalid file is looked up once and never
    // read again.
    renderers.insert(path, renderer);
    return renderer.get();
}

const Entry *entryOf(const QString &name) {
    const auto it = registry().constFind(name);
    return it == registry().constEnd() ? nullptr : &*it;
}

// The mark fills the size: a disc, and strokes thick enough to read at the smallest size a row shows it.
QPixmap renderMark(const Entry &entry, const QSize &pixels) {
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps a unit square, centred, onto the pixmap. For 40 by 30 pixels the side is 30 and the
    // shift is (5, 0). All coordinates below are fractions of that side, so the pen width 0.11 is
    // 11% of it.
    const qreal side = qMin(pixels.width(), pixels.height());
    painter.translate((pixels.width() - side) / 2, (pixels.height() - side) / 2);
    painter.scale(side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(entry.color);
    // Inset by 0.02 so the antialiased edge of the disc is not cut off at the pixmap's border.
    painter.drawEllipse(QRectF(0.02, 0.02, 0.96, 0.96));
    painter.setPen(QPen(entry.ink, 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Dereferenced without a check: render calls this only when the entry has a mark.
    if (*entry.mark == Images::Mark::Tick) {
        painter.drawPolyline(QPolygonF({{0.27, 0.52}, {0.43, 0.68}, {0.73, 0.36}}));
    } else {
        painter.drawLine(QPointF(0.33, 0.33), QPointF(0.67, 0.67));
        painter.drawLine(QPointF(0.67, 0.33), QPointF(0.33, 0.67));
    }
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap render(const Entry &entry, const QSize &pixels) {
    if (entry.mark)
        return renderMark(entry, pixels);
    QSvgRenderer *renderer = rendererFor(entry.path);
    if (!renderer || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    if (entry.color.isValid()) {
        // SourceIn keeps the coverage of the drawn art but takes its colour from entry.color, so
        // each pixel becomes the one colour at its own alpha.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), entry.color);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

// A pixmap of exactly `pixels` device pixels, drawn once per name and size.
QPixmap pixelsOf(const QString &name, const QSize &pixels) {
    const QString key = cacheKey(name, pixels);
    if (const auto cached = cache().constFind(key); cached != cache().constEnd())
        return *cached;
    const Entry *entry = entryOf(name);
    // Unknown names are cached as a null pixmap too; a registration clears that entry along with
    // the rest.
    const QPixmap pixmap = entry ? render(*entry, pixels) : QPixmap();
    cache().insert(key, pixmap);
    return pixmap;
}

// An icon that draws its image at the size it is painted, as a button or the tab bar asks for it.
class NamedIconEngine : public QIconEngine {
public:
    explicit NamedIconEngine(const QString &name) : m_name(name) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        // rect is in logical units, and the pixmap is drawn at rect size times the device ratio so
        // it stays sharp on high-density screens.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // The size is scaled and rounded, so 16 by 16 at scale 1.5 asks for 24 by 24 pixels.
        QPixmap pixmap = pixelsOf(m_name, size * scale);
        if (pixmap.isNull())
            return pixmap;
        pixmap.setDevicePixelRatio(scale);
        // Disabled and selected looks come from the style, as for any other icon.
        if (mode != QIcon::Normal && mode != QIcon::Active && qobject_cast<QApplication *>(qApp)) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }
    // The art scales to any size, so the requested size is always the actual one.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new NamedIconEngine(m_name); }
    QString key() const override { return QStringLiteral("kit::Images"); }
    // The engine is only ever made by icon(), after it checked that the art exists.
    bool isNull() override { return false; }

private:
    QString m_name;
};
} // namespace

void Images::registerImage(const QString &name, const QString &source, const QColor &color) {
    registry().insert(name, Entry{sourcePath(source), color});
    // The whole cache goes, since pixmaps drawn for the replaced name would otherwise stay.
    cache().clear();
}

void Images::registerMark(const QString &name, Mark mark, const QColor &color, const QColor &ink) {
    registry().insert(name, Entry{QString(), color, mark, ink});
    cache().clear();
}

bool Images::contains(const QString &name) {
    return registry().contains(name);
}

QPixmap Images::pixmap(const QString &name, const QSize &size) {
    // Uses the application's ratio rather than that of any particular screen.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap = pixelsOf(name, size * ratio);
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon Images::icon(const QString &name) {
    const Entry *entry = entryOf(name);
    // An SVG name whose file is missing or invalid gives a null icon; a mark always gives one.
    if (!entry || (!entry->mark && !rendererFor(entry->path)))
        return {};
    return QIcon(new NamedIconEngine(name));
}

QPixmap Images::colorImage(const QColor &color, const QSizeF &size) {
    // Rounded per side, so 10.4 by 10.6 becomes 10 by 11. The result has no device pixel ratio
    // set.
    const QSize pixels = size.toSize();
    if (pixels.isEmpty())
        return {};
    QPixmap pixmap(pixels);
    pixmap.fill(color);
    return pixmap;
}

QImage Images::backdrop(const QString &name) {
    // The 64 by 64 size is logical, so the crop works on 64 times the ratio in pixels.
    return paintedSquare(pixmap(name, QSize(64, 64)).toImage());
}

QImage Images::paintedSquare(const QImage &image) {
    if (image.isNull())
        return image;
    // Only fully opaque pixels count, so an antialiased rim is cut off along with the transparent
    // one.
    const auto opaque = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) == 255; };
    const int midX = image.width() / 2;
    const int midY = image.height() / 2;
    int left = 0, right = image.width() - 1, top = 0, bottom = image.height() - 1;
    // Each scan moves inward along the middle row or column. If the middle row has transparent
    // columns 0–3 and 60–63 in a 64-wide image, the crop spans columns 4 to 59. If that line has
    // no opaque pixel at all, the crop is one pixel wide there.
    while (left < right && !opaque(left, midY))
        ++left;
    while (right > left && !opaque(right, midY))
        --right;
    while (top < bottom && !opaque(midX, top))
        ++top;
    while (bottom > top && !opaque(midX, bottom))
        --bottom;
    return image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

QString Images::sourcePath(const QString &source) {
    // Empty, absolute and resource paths are kept as they are; "actions/32/go-home.svg" is joined
    // to the theme root with a slash.
    if (source.isEmpty() || source.startsWith(u'/') || source.startsWith(u':'))
        return source;
    return kThemeRoot + u'/' + source;
}

} // namespace kit
