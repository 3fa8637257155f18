#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One image of the app: its name as the screens use it, the path of the Breeze theme's SVG that draws it
// (relative to the theme's folder, so nothing has to search the theme), and its colour.
struct AppImage {
    QString name;
    QString source;
    QColor color;
};

// Every image name the app's screens use.
const QList<AppImage> &appImageTable();
// Registers the table with the kit's image lookup; safe to call more than once.
void registerAppImages();
