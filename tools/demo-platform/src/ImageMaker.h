#pragma once

#include <QByteArray>
#include <QString>

// Draws the platform's pictures (banners, tiles, icons) as PNG from their address alone, so the
// same address always gives the same picture.
namespace ImageMaker {
QByteArray png(const QString &path);
// A QR code that encodes the text; empty when it does not fit in one.
QByteArray qrPng(const QString &text);
// A JPEG identity card drawn as a sample, marked "样例" across it.
QByteArray sampleCard(const QString &caption);
// A small, well-formed PNG whose header claims a picture far too large to decode (a decompression bomb).
QByteArray bombPng();
} // namespace ImageMaker
