#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One image of the app: its name as the screens use it, the Breeze theme icon that draws it, and its colour.
struct AppImage {
    QString name;
    QString themeIcon;
    QColor color;
};

// Every image name the app's screens use.
const QList<AppImage> &appImageTable();
// Registers the table with the kit's image lookup; safe to call more than once.
void registerAppImages();
