#pragma once

#include "platform/ui/ViewController.h"

// A part that the screen's view builds, read after the view has loaded: the body of a screen's part
// accessors, `QLabel *titleLbl() { return viewPart(this, m_titleLbl); }`.
template <typename Part> Part *viewPart(kit::ViewController *screen, Part *const &part) {
    screen->loadViewIfNeeded();
    return part;
}
