/*
 * Produces PNG and JPEG bytes for the demo's pictures. render takes the canvas size and caption
 * word from the second path segment and derives every colour and shape from a hash of the whole
 * path, so a path always yields the same picture; drawQr turns text into a QR code through
 * libqrencode. Both go through drawnOnce, which caches results by key under paintMutex, the same
 * lock sampleCard takes, so only one image is painted at a time and a repeated key returns stored
 * bytes. bombPng builds its file chunk by chunk, each with a length and a CRC-32.
 */
#include "ImageMaker.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRandomGenerator>
#include <QtEndian>

#include <mutex>
#include <qrencode.h>

using namespace Qt::StringLiterals;

namespace {

// Caption word and canvas size for one picture folder.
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
    // Unlisted folders get the generic caption and a 300 by 200 canvas.
    return kinds.value(folder, Kind{u"图片"_s, {300, 200}});
}

QColor colourOf(quint32 seed, int shift) {
    // Hue is the shifted seed modulo 360, saturation is 150 plus seed modulo 80 (so 150 to 229),
    // and value is fixed at 200. With seed 1000 and shift 0 this gives hue 280 and saturation 190.
    return QColor::fromHsv(int((seed >> shift) % 360), 150 + int(seed % 80), 200);
}

// A corner-to-corner gradient between two seed colours, the second darkened, is drawn first. Then
// six translucent circles follow, placed by a generator seeded with the same value, so the same
// seed repeats the picture. Radii run from a sixth of the height to half of it: a height of 300
// gives 50 to 150.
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
    // The pixel size is the smaller of a fifth of the height and twice the width over three per
    // character, with a floor of 12; qMax guards against an empty caption. For a 750 by 300 banner
    // with the four-character caption "横幅 x": min(60, 1500/12 = 125) = 60.
    font.setPixelSize(
        qMax(12, qMin(size.height() / 5, size.width() * 2 / qMax<int>(1, int(text.size()) * 3))));
    font.setBold(true);
    painter.setFont(font);
    // A dark copy offset by two pixels is drawn first as a shadow, and the white text goes on top
    // of it.
    painter.setPen(QColor(0, 0, 0, 110));
    painter.drawText(QRect(QPoint(2, 2), size), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(), size), Qt::AlignCenter | Qt::TextWordWrap, text);
}

QByteArray pngBytes(const QImage &image) {
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A real QR code of the text (UTF-8, byte mode, medium correction) with the standard four-module margin,
// about 300 pixels wide; an empty array when the text does not fit in a code.
QByteArray drawQr(const QString &text) {
    const QByteArray data = text.toUtf8();
    // Version 0 lets the library choose the smallest version that fits, and the final 1 keeps
    // letters case-sensitive. A null result means the text could not be encoded.
    QRcode *code = QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    constexpr int margin = 4;
    const int modules = code->width + 2 * margin;
    // The cell size is how many whole pixels fit across 300 for the code plus its margins. A
    // 25-module code is 33 wide with margins, which gives 9-pixel cells and a 297-pixel image; a
    // code wider than 300 modules still gets 1-pixel cells.
    const int cell = qMax(1, 300 / modules);
    QImage image(modules * cell, modules * cell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // In libqrencode's output only the low bit of each byte marks a dark module.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + margin) * cell, (y + margin) * cell, cell, cell, Qt::black);
    painter.end();
    QRcode_free(code);
    return pngBytes(image);
}

QByteArray render(const QString &path) {
    // For "/images/banner/summer/sale.png" the folder is "banner" and the stem, after chop(4)
    // drops the four-character extension, is "summer/sale". The caption uses only "sale".
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts); // images, folder, ..., name.png
    const QString folder = parts.value(1);
    QString stem = parts.mid(2).join(u'/');
    stem.chop(4);
    // The hash is taken over the full path with a fixed seed, so the same path gives the same
    // seed.
    const quint32 seed = qHash(path, 7);
    const Kind kind = kindOf(folder);
    QImage image(kind.size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawShapes(painter, kind.size, seed);
    drawCaption(painter, kind.size, kind.label + u' ' + stem.section(u'/', -1));
    painter.end();
    return pngBytes(image);
}

// Fonts and painting are shared by all server threads: one picture is drawn at a time.
// The CRC-32 that PNG chunks carry.
quint32 crc32(const QByteArray &bytes) {
    // A bitwise CRC without a table. Each byte is folded into the low bits and shifted out one bit
    // at a time; the mask 0u - (crc & 1) is all ones when the low bit is set and zero otherwise.
    // The register starts at all ones and is inverted at the end.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::mutex &paintMutex() {
    // As a function-local static, the mutex is created on first use, before any caller can lock
    // it.
    static std::mutex mutex;
    return mutex;
}

// Draws a picture once and keeps it.
QByteArray drawnOnce(const QString &key, QByteArray (*draw)(const QString &)) {
    static QHash<QString, QByteArray> cache;
    std::lock_guard guard(paintMutex());
    auto it = cache.constFind(key);
    if (it != cache.cend())
        return it.value();
    return cache.insert(key, draw(key)).value();
}

// Paints with the shared fonts, so it runs with paintMutex held, as sampleCard arranges.
QByteArray renderSampleCard(const QString &caption) {
    const QSize size(480, 300);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(), size), QColor(0xe8, 0xf1, 0xfa));
    painter.setPen(QPen(QColor(0x7a, 0x9c, 0xc6), 4));
    painter.drawRoundedRect(QRectF(8, 8, size.width() - 16, size.height() - 16), 16, 16);
    painter.fillRect(QRect(32, 60, 110, 140), QColor(0xc4, 0xd4, 0xe6));
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(0x33, 0x44, 0x55));
    painter.drawText(QRect(170, 60, 290, 140), Qt::AlignLeft | Qt::TextWordWrap, caption);
    // The mark that keeps a sample from passing for a real document.
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(220, 40, 40, 150));
    // Moving the origin to the centre before rotating turns the word about the middle of the card
    // rather than about its corner.
    painter.translate(size.width() / 2, size.height() / 2);
    painter.rotate(-20);
    painter.drawText(QRect(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
                     Qt::AlignCenter, u"样例"_s);
    painter.end();
    QBuffer buffer;
    image.save(&buffer, "JPEG", 80);
    return buffer.data();
}

} // namespace

namespace ImageMaker {

// Unlike png and qrPng this is not cached: each caption is drawn anew, under the painting lock.
QByteArray sampleCard(const QString &caption) {
    std::lock_guard guard(paintMutex());
    return renderSampleCard(caption);
}

QByteArray png(const QString &path) {
    return drawnOnce(path, &render);
}

// The chunk is laid out as the data length alone (big-endian), then the four-byte type and the
// data, then a big-endian CRC-32 computed over the type and data together. type must point to at
// least four bytes.
static QByteArray pngChunk(const char *type, const QByteArray &data) {
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray typed = QByteArray(type, 4) + data;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(crc32(typed), crc.data());
    return chunk + typed + crc;
}

// The header gives 60000 for both width and height, then bit depth 8 and colour type RGB, with the
// last three bytes left zero. At three bytes per pixel, that header claims about 10.8 GB of
// pixels.
QByteArray bombPng() {
    constexpr quint32 side = 60000;
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(side, header.data());
    qToBigEndian<quint32>(side, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    // An empty deflate stream: the decoder gives up at the size long before it would read pixels.
    const QByteArray pixels = QByteArray::fromHex("789c030000000001");
    return QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", {});
}

QByteArray qrPng(const QString &text) {
    // The "qr:" prefix keeps a QR code and a picture for the same string in separate cache
    // entries, and the lambda strips those three characters before drawing. Because it captures
    // nothing, the lambda converts to the function pointer that drawnOnce takes.
    return drawnOnce(u"qr:"_s + text, [](const QString &key) { return drawQr(key.mid(3)); });
}

} // namespace ImageMaker
