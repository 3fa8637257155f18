#include "AppColors.h"

#include "app/model/Theme.h"

#include <QPainter>
#include <QRegularExpression>

// The values live in the theme; these names stay for the screens that read them as plain functions.
QColor themeColor() {
    return Theme::themeColor();
}
QColor appBackgroundColor() {
    return Theme::appBackgroundColor();
}

namespace {
// Two hexadecimal digits; anything else in the group counts as 0.
int hexGroup(const QString &group) {
    static const QRegularExpression twoHexDigits(QStringLiteral("^[0-9A-F]{2}$"));
    return twoHexDigits.match(group).hasMatch() ? group.toInt(nullptr, 16) : 0;
}
} // namespace

QColor colorFromHexString(const QString &hex, double alpha) {
    if (hex.size() != 7 || !hex.startsWith(u'#'))
        return Theme::black();
    const QString digits = hex.toUpper().mid(1);
    QColor color(hexGroup(digits.mid(0, 2)), hexGroup(digits.mid(2, 2)), hexGroup(digits.mid(4, 2)));
    color.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return color;
}

QImage imageWithColor(const QColor &color, const QSizeF &size) {
    const QSize pixels = size.toSize();
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(image.rect(), color);
    return image;
}
