/*
 * Supplies the theme's colours, text sizes and corner radii as plain values made on each call.
 * Most colours are fixed RGB values, and a few come from the kit palette. font() takes its size
 * from pointSize() and its weight from the style, then builds on the application font.
 */
#include "Theme.h"

#include "platform/core/Palette.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <cmath>

QColor Theme::themeColor() {
    return QColor(9, 46, 130);
}

QColor Theme::appBackgroundColor() {
    return kit::Palette::groupedBackground();
}

QColor Theme::orange() {
    return QColor(255, 127, 0);
}

QColor Theme::amber() {
    return QColor(0xFF, 0xB4, 0x00);
}

QColor Theme::quickAmountBackground() {
    return QColor(0xF5, 0xF5, 0xF5);
}

QColor Theme::lightGray() {
    return QColor(170, 170, 170);
}

QColor Theme::gray() {
    return QColor(128, 128, 128);
}

QColor Theme::red() {
    return QColor(255, 0, 0);
}

QColor Theme::green() {
    return QColor(0x2E, 0xB8, 0x5C);
}

QColor Theme::white() {
    return kit::Palette::white();
}

QColor Theme::black() {
    return QColor(0, 0, 0);
}

QColor Theme::clear() {
    return QColor(0, 0, 0, 0);
}

// Clamps alpha to the range 0 to 1 before scaling, so 0.5 gives qRound(127.5) = 128, and
// out-of-range values give 0 or 255.
QColor Theme::dimming(qreal alpha) {
    return QColor(0, 0, 0, qRound(qBound(0.0, alpha, 1.0) * 255));
}

QColor Theme::whiteAlpha(qreal alpha) {
    return QColor(255, 255, 255, qRound(qBound(0.0, alpha, 1.0) * 255));
}

// Each channel is drawn from 0 to 255 inclusive, because bounded(256) excludes 256; alpha stays
// fully opaque.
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
    return kit::Palette::tint();
}

QColor Theme::focusMark() {
    return kit::Palette::focusMark();
}

QColor Theme::alipayTint() {
    return QColor(0x12, 0x96, 0xDB);
}

QColor Theme::qqPayTint() {
    return QColor(0x12, 0xB7, 0xF5);
}

qreal Theme::pointSize(TextStyle style) {
    switch (style) {
    case TextStyle::Caption:
        return 11;
    case TextStyle::Footnote:
        return 12.5;
    case TextStyle::Body:
        return 13;
    case TextStyle::Callout:
    case TextStyle::Emphasis:
        return 15;
    case TextStyle::Subheading:
        return 16;
    case TextStyle::Headline:
    case TextStyle::HeadlineBold:
        return 17;
    case TextStyle::Title:
        return 21;
    case TextStyle::LargeTitle:
        return 23;
    }
    // Reached only for a value outside the enum; it falls back to Body's size.
    return 13;
}

// Emphasis, Subheading, HeadlineBold, Title and LargeTitle are bold; every other style uses the
// regular weight.
QFont Theme::font(TextStyle style) {
    switch (style) {
    case TextStyle::Emphasis:
    case TextStyle::Subheading:
    case TextStyle::HeadlineBold:
    case TextStyle::Title:
    case TextStyle::LargeTitle:
        return boldSystemFont(pointSize(style));
    default:
        return systemFont(pointSize(style));
    }
}

QFont Theme::systemFont(qreal size) {
    QFont font = QGuiApplication::font();
    // Sets the size in whole pixels: Footnote's 12.5 becomes 13, and any size under 0.5 is raised
    // to 1.
    font.setPixelSize(qMax(1, qRound(size)));
    return font;
}

QFont Theme::boldSystemFont(qreal size) {
    QFont font = systemFont(size);
    font.setBold(true);
    return font;
}

qreal Theme::buttonCornerRadius(ButtonShape shape, qreal height) {
    switch (shape) {
    case ButtonShape::Form:
        return 20;
    case ButtonShape::Soft:
        return 15;
    case ButtonShape::Tight:
        return 10;
    case ButtonShape::Pill:
        // Pill leaves the switch for the half-height rule, so a height of 45 gives floor(22.5) =
        // 22.
        break;
    }
    // Whole points: a style sheet rounds a half point up, and a radius over half the height draws square.
    return std::floor(height / 2);
}
