#pragma once

#include "app/view/CollectionImgCell.h"
#include "home/model/HomeGameCategoryModel.h"

#include <memory>

// A platform of the grid: its picture, named by the platform.
class HomeFooterCell : public CollectionImgCell {
    Q_OBJECT
public:
    explicit HomeFooterCell(QWidget *parent = nullptr);

    std::shared_ptr<HomeGameCategoryModel> item() const { return m_item; }
    // Nothing shows no picture.
    void setItem(const std::shared_ptr<HomeGameCategoryModel> &item);

private:
    std::shared_ptr<HomeGameCategoryModel> m_item;
};
