#include "HomeFooterCell.h"

HomeFooterCell::HomeFooterCell(QWidget *parent) : CollectionImgCell(parent) {}

void HomeFooterCell::setItem(const std::shared_ptr<HomeGameCategoryModel> &item) {
    m_item = item;
    // A reused view must not show another platform's picture where there is none.
    setImgStr(item ? item->icon : QString());
    setAccessibleName(item ? item->name : QString());
}
