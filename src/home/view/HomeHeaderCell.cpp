/*
 * Stores the banner and, only when there is one, sets its picture address and spoken title.
 */
#include "HomeHeaderCell.h"

HomeHeaderCell::HomeHeaderCell(QWidget *parent) : CollectionImgCell(parent) {}

void HomeHeaderCell::setItem(const std::optional<HomeBannerModel> &item) {
    m_item = item;
    if (!item)
        return;
    setImgStr(item->url);
    setAccessibleName(item->title);
}
