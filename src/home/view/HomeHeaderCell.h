#pragma once

#include "app/view/CollectionImgCell.h"
#include "home/model/HomeBannerModel.h"

#include <optional>

// One banner of the carousel: its picture, named by its title.
class HomeHeaderCell : public CollectionImgCell {
    Q_OBJECT
public:
    explicit HomeHeaderCell(QWidget *parent = nullptr);

    std::optional<HomeBannerModel> item() const { return m_item; }
    // Nothing keeps the picture shown.
    void setItem(const std::optional<HomeBannerModel> &item);

private:
    std::optional<HomeBannerModel> m_item;
};
