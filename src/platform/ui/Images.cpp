#include "platform/ui/Images.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace kit {

namespace {
const QString kThemeRoot = QStringLiteral("/usr/share/icons/breeze");

struct Entry {
    QString source;
    QColor color;
};

QHash<QString, Entry> &registry() {
    static QHash<QString, Entry> entries;
    return entries;
}

// Rendered pixmaps by name and size: screens ask again on every paint.
QHash<QString, QPixmap> &cache() {
    static QHash<QString, QPixmap> pixmaps;
    return pixmaps;
}

QString cacheKey(const QString &name, const QSize &size) {
    return name + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height());
}

// Size folder of a theme path ("actions/32/x.svg" → 32); scalable art is preferred at its largest size.
int sizeRank(const QString &path) {
    const QStringList parts = path.split(u'/');
    if (parts.size() < 2)
        return 0;
    const QString folder = parts.at(parts.size() - 2);
    if (folder == u"symbolic")
        return 1;
    return folder.contains(u'@') ? 0 : folder.toInt();
}

const QHash<QString, QString> &themeIndex() {
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> found;
        QDirIterator it(kThemeRoot, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QFileInfo(path).completeBaseName();
            const QString known = found.value(name);
            if (known.isEmpty() || sizeRank(path) > sizeRank(known))
                found.insert(name, path);
        }
        return found;
    }();
    return index;
}

QString resolve(const QString &source) {
    if (source.startsWith(u'/') || source.startsWith(u':'))
        return QFileInfo::exists(source) ? source : QString();
    return Images::themeIconPath(source);
}

QPixmap render(const Entry &entry, const QSize &size) {
    const QString path = resolve(entry.source);
    if (path.isEmpty() || size.isEmpty())
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size * ratio)));
    if (entry.color.isValid()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), entry.color);
    }
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
} // namespace

void Images::registerImage(const QString &name, const QString &themeIconName, const QColor &color) {
    registry().insert(name, Entry{themeIconName, color});
    cache().clear();
}

bool Images::contains(const QString &name) {
    return registry().contains(name);
}

QPixmap Images::pixmap(const QString &name, const QSize &size) {
    const QString key = cacheKey(name, size);
    if (const auto cached = cache().constFind(key); cached != cache().constEnd())
        return *cached;
    const auto it = registry().constFind(name);
    const QPixmap pixmap = it == registry().constEnd() ? QPixmap() : render(*it, size);
    cache().insert(key, pixmap);
    return pixmap;
}

QIcon Images::icon(const QString &name) {
    QIcon icon;
    for (int side : {16, 22, 32, 48, 64}) {
        const QPixmap pm = pixmap(name, QSize(side, side));
        if (pm.isNull())
            return {};
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap Images::colorImage(const QColor &color, const QSizeF &size) {
    const QSize pixels = size.toSize();
    if (pixels.isEmpty())
        return {};
    QPixmap pixmap(pixels);
    pixmap.fill(color);
    return pixmap;
}

QImage Images::backdrop(const QString &name) {
    return paintedSquare(pixmap(name, QSize(64, 64)).toImage());
}

QImage Images::paintedSquare(const QImage &image) {
    if (image.isNull())
        return image;
    const auto opaque = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) == 255; };
    const int midX = image.width() / 2;
    const int midY = image.height() / 2;
    int left = 0, right = image.width() - 1, top = 0, bottom = image.height() - 1;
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

QString Images::themeIconPath(const QString &themeIconName) {
    return themeIndex().value(themeIconName);
}

} // namespace kit
