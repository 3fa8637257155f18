/*
 * Makes a capsule segment button with the given title in the callout text style.
 */
#include "DiscountsHeaderBtn.h"

DiscountsHeaderBtn::DiscountsHeaderBtn(const QString &title, QWidget *parent)
    : SegmentButton(title, Style::Capsule, Theme::TextStyle::Callout, parent) {}
