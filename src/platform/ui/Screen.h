#pragma once

#include <QSizeF>
#include <QStringList>

namespace kit {

// The phone screen that the window imitates: `--screen WxH` from the process arguments (start-up passes them
// to configureFromArguments), default 375x812.
class Screen {
public:
    static QSizeF bounds();
    static void setBounds(const QSizeF &size);

    // Reads `--screen WxH` (or `--screen=WxH`); returns false and keeps the bounds on a malformed value.
    static bool configureFromArguments(const QStringList &arguments);

    // Bar metrics the kit's own chrome uses; screens with a height of 812 or 896 have a notch.
    static bool isNotch();
    static qreal statusBarHeight();
    static qreal navigationBarHeight(); // status bar included
    static qreal tabBarHeight();
};

} // namespace kit
