#pragma once

#include "platform/ui/Images.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// One image of the app: its name as the screens use it, the path of the Breeze theme's SVG that draws it
// (relative to the theme's folder, so nothing has to search the theme), and its colour. A status mark has
// no source: the kit draws its tick or cross in white over a disc of the colour.
struct AppImage {
    QString name;
    QString source;
    QColor color;
    std::optional<kit::Images::Mark> mark = std::nullopt;
};

// Every image name the app's screens use.
const QList<AppImage> &appImageTable();
// Registers the table with the kit's image lookup; safe to call more than once.
void registerAppImages();
