#include "InsetCardCell.h"

#include "app/model/Theme.h"

InsetCardCell::InsetCardCell(const QMargins &insets, QWidget *parent)
    : kit::TableViewCell(parent), m_insets(insets) {
    setBackgroundColor(Theme::appBackgroundColor());
    setSelectionStyle(SelectionStyle::None);
}

void InsetCardCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    contentView()->setGeometry(cardFrame());
}
