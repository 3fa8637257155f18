#pragma once

#include "app/view/SegmentButton.h"

// A category button of the promotions bar: a capsule filled with the theme colour while selected. Selection
// is set by the bar, not by a tap, so the button stays a plain push button (pressed, never toggled).
class DiscountsHeaderBtn : public SegmentButton {
    Q_OBJECT
public:
    explicit DiscountsHeaderBtn(const QString &title, QWidget *parent = nullptr);
};
