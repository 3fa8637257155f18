/*
 * Holds one process-wide phone screen size, set by setBounds or the first `--screen` argument, and
 * derives bar heights from it: a height of exactly 812 or 896 gives the notched set (status 44,
 * tab 83), any other height the plain one (20, 49).
 */
#include "platform/ui/Screen.h"

#include <QRegularExpression>

namespace kit {

namespace {
QSizeF s_bounds(375, 812);

bool parseSize(const QString &text, QSizeF &size) {
    // Both sides take two to four digits after trimming: " 390x844 " parses as 390 by 844, while
    // "5x5" or "390 x 844" fail.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2,4})x(\\d{2,4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    size = QSizeF(match.captured(1).toInt(), match.captured(2).toInt());
    return true;
}
} // namespace

QSizeF Screen::bounds() {
    return s_bounds;
}

void Screen::setBounds(const QSizeF &size) {
    s_bounds = size;
}

bool Screen::configureFromArguments(const QStringList &arguments) {
    const QString option = QStringLiteral("--screen");
    // Only the first `--screen` decides; with none, the result is true and the bounds are
    // untouched.
    for (int i = 0; i < arguments.size(); ++i) {
        QString value;
        if (arguments.at(i) == option && i + 1 < arguments.size())
            value = arguments.at(i + 1);
        else if (arguments.at(i).startsWith(option + u'='))
            value = arguments.at(i).mid(option.size() + 1);
        else
            continue;
        QSizeF size;
        if (!parseSize(value, size))
            return false;
        s_bounds = size;
        return true;
    }
    return true;
}

bool Screen::isNotch() {
    const qreal height = bounds().height();
    return height == 812 || height == 896;
}

qreal Screen::statusBarHeight() {
    return isNotch() ? 44 : 20;
}

qreal Screen::navigationBarHeight() {
    // Notched 44 + 44 = 88, otherwise 20 + 44 = 64.
    return statusBarHeight() + 44;
}

qreal Screen::tabBarHeight() {
    return isNotch() ? 83 : 49;
}

} // namespace kit
