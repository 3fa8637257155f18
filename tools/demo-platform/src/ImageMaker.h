#pragma once

#include <QByteArray>
#include <QString>

// Draws the platform's pictures (banners, tiles, icons, QR codes) as PNG from their address alone, so the
// same address always gives the same picture.
namespace ImageMaker {
QByteArray png(const QString &path);
}
