#include "Theme.h"

#include <QGuiApplication>
#include <QRandomGenerator>

QColor Theme::themeColor() {
    return QColor(9, 46, 130);
}

QColor Theme::appBackgroundColor() {
    return QColor(0xEF, 0xEF, 0xF4);
}

QColor Theme::orange() {
    return QColor(255, 127, 0);
}

QColor Theme::lightGray() {
    return QColor(170, 170, 170);
}

QColor Theme::gray() {
    return QColor(128, 128, 128);
}

QColor Theme::white() {
    return QColor(255, 255, 255);
}

QColor Theme::black() {
    return QColor(0, 0, 0);
}

QColor Theme::clear() {
    return QColor(0, 0, 0, 0);
}

QColor Theme::dimming(qreal alpha) {
    return QColor(0, 0, 0, qRound(qBound(0.0, alpha, 1.0) * 255));
}

QColor Theme::whiteAlpha(qreal alpha) {
    return QColor(255, 255, 255, qRound(qBound(0.0, alpha, 1.0) * 255));
}

QColor Theme::randomColor() {
    QRandomGenerator *random = QRandomGenerator::global();
    return QColor(int(random->bounded(256)), int(random->bounded(256)), int(random->bounded(256)));
}

QColor Theme::loginFieldColor() {
    return QColor(0x3C, 0x4A, 0x6E);
}

QColor Theme::toolbarColor() {
    return QColor(0xF7, 0xF7, 0xF7);
}

QColor Theme::toolbarRuleColor() {
    return QColor(0xD0, 0xD0, 0xD0);
}

QColor Theme::toolbarTintColor() {
    return QColor(0x00, 0x7A, 0xFF);
}

QFont Theme::systemFont(qreal size) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, qRound(size)));
    return font;
}

QFont Theme::boldSystemFont(qreal size) {
    QFont font = systemFont(size);
    font.setBold(true);
    return font;
}
