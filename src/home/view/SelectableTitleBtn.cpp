/*
 * A segment button in the underlined style, with the caller's title and text style.
 */
#include "SelectableTitleBtn.h"

SelectableTitleBtn::SelectableTitleBtn(const QString &title, Theme::TextStyle textStyle, QWidget *parent)
    : SegmentButton(title, Style::Underlined, textStyle, parent) {}
