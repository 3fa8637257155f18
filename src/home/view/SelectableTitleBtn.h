#pragma once

#include "app/view/SegmentButton.h"

// A category title of a bar of categories: light grey, in the theme colour while selected. The bar sets
// the selection, so the button stays a plain push button (pressed, never toggled).
class SelectableTitleBtn : public SegmentButton {
    Q_OBJECT
public:
    SelectableTitleBtn(const QString &title, Theme::TextStyle textStyle, QWidget *parent = nullptr);
};
