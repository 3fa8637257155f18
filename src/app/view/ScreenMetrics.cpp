/*
 * Each function reads its value from kit::Screen on every call; nothing is cached here, so a
 * change there shows at once.
 */
#include "ScreenMetrics.h"

#include "platform/ui/Screen.h"

double screenWidth() {
    return kit::Screen::bounds().width();
}
double screenHeight() {
    return kit::Screen::bounds().height();
}
bool isNotchScreen() {
    return kit::Screen::isNotch();
}
double navigationBarHeight() {
    return kit::Screen::navigationBarHeight();
}
double statusBarHeight() {
    return kit::Screen::statusBarHeight();
}
double tabBarHeight() {
    return kit::Screen::tabBarHeight();
}
