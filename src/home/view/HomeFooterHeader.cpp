/*
 * Passes a tap on the cell to the callback with its platform, and does nothing when either is
 * missing.
 */
#include "HomeFooterHeader.h"

HomeFooterHeader::HomeFooterHeader(QWidget *parent) : HomeFooterCell(parent) {
    connect(this, &kit::CollectionViewCell::tapped, this, &HomeFooterHeader::handleTapGuesture);
}

void HomeFooterHeader::handleTapGuesture() {
    if (item() && m_itemClicked)
        m_itemClicked(*item());
}
