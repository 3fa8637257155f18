#include "ImageMaker.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct Kind {
    QString label;
    QSize size;
};

// Picture folders with their caption word and size in pixels.
Kind kindOf(const QString &folder) {
    static const QHash<QString, Kind> kinds{{u"banner"_s, {u"横幅"_s, {750, 300}}},
                                            {u"promo"_s, {u"优惠活动"_s, {690, 260}}},
                                            {u"platform"_s, {u"游戏平台"_s, {200, 200}}},
                                            {u"category"_s, {u"分类"_s, {96, 96}}},
                                            {u"game"_s, {u"游戏"_s, {240, 240}}},
                                            {u"bank"_s, {u"银行"_s, {96, 96}}},
                                            {u"vip"_s, {u"VIP"_s, {96, 96}}},
                                            {u"promo-cat"_s, {u"优惠分类"_s, {96, 96}}}};
    return kinds.value(folder, Kind{u"图片"_s, {300, 200}});
}

QColor colourOf(quint32 seed, int shift) {
    return QColor::fromHsv(int((seed >> shift) % 360), 150 + int(seed % 80), 200);
}

void drawShapes(QPainter &painter, const QSize &size, quint32 seed) {
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, colourOf(seed, 0));
    gradient.setColorAt(1, colourOf(seed, 9).darker(140));
    painter.fillRect(QRect(QPoint(), size), gradient);
    QRandomGenerator random(seed);
    for (int i = 0; i < 6; ++i) {
        QColor colour = colourOf(random.generate(), 3);
        colour.setAlpha(90);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        const int radius = random.bounded(size.height() / 6, size.height() / 2 + 1);
        painter.drawEllipse(QPoint(random.bounded(size.width()), random.bounded(size.height())), radius,
                            radius);
    }
}

void drawCaption(QPainter &painter, const QSize &size, const QString &text) {
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(
        qMax(12, qMin(size.height() / 5, size.width() * 2 / qMax<int>(1, int(text.size()) * 3))));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 110));
    painter.drawText(QRect(QPoint(2, 2), size), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(), size), Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A pattern that looks like a QR code: three finder squares and seeded modules. It encodes nothing.
void drawQrLike(QPainter &painter, const QSize &size, quint32 seed) {
    constexpr int modules = 29;
    const int cell = size.width() / (modules + 2);
    painter.fillRect(QRect(QPoint(), size), Qt::white);
    QRandomGenerator random(seed);
    const auto finder = [&painter, cell](int x, int y) {
        painter.fillRect((x + 1) * cell, (y + 1) * cell, 7 * cell, 7 * cell, Qt::black);
        painter.fillRect((x + 2) * cell, (y + 2) * cell, 5 * cell, 5 * cell, Qt::white);
        painter.fillRect((x + 3) * cell, (y + 3) * cell, 3 * cell, 3 * cell, Qt::black);
    };
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            const bool corner =
                (x < 8 && y < 8) || (x >= modules - 8 && y < 8) || (x < 8 && y >= modules - 8);
            if (!corner && random.bounded(2))
                painter.fillRect((x + 1) * cell, (y + 1) * cell, cell, cell, Qt::black);
        }
    }
    finder(0, 0);
    finder(modules - 7, 0);
    finder(0, modules - 7);
}

QByteArray render(const QString &path) {
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts); // images, folder, ..., name.png
    const QString folder = parts.value(1);
    QString stem = parts.mid(2).join(u'/');
    stem.chop(4);
    const quint32 seed = qHash(path, 7);
    if (folder == u"qr") {
        QImage image(300, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        drawQrLike(painter, image.size(), seed);
        painter.end();
        QBuffer buffer;
        image.save(&buffer, "PNG");
        return buffer.data();
    }
    const Kind kind = kindOf(folder);
    QImage image(kind.size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawShapes(painter, kind.size, seed);
    drawCaption(painter, kind.size, kind.label + u' ' + stem.section(u'/', -1));
    painter.end();
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

namespace ImageMaker {

QByteArray png(const QString &path) {
    // Fonts and painting are shared by all server threads: draw one picture at a time and keep it.
    static std::mutex mutex;
    static QHash<QString, QByteArray> cache;
    std::lock_guard guard(mutex);
    auto it = cache.constFind(path);
    if (it != cache.cend())
        return it.value();
    return cache.insert(path, render(path)).value();
}

} // namespace ImageMaker
