#pragma once

// Screen and bar metrics of the phone screen the window imitates (set once at start-up from `--screen`).
double screenWidth();
double screenHeight();
bool isNotchScreen();         // a height of exactly 812 or 896
double navigationBarHeight(); // status bar included: 88 on a notch screen, else 64
double statusBarHeight();     // 44 or 20
double tabBarHeight();        // 83 or 49
