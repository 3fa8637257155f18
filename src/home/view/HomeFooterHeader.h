#pragma once

#include "home/view/HomeFooterCell.h"

#include <functional>

// A category's first platform, shown as its section's header; a tap hands the platform on. A category
// without platforms shows an empty header that ignores taps.
class HomeFooterHeader : public HomeFooterCell {
    Q_OBJECT
public:
    using ItemClicked = std::function<void(const HomeGameCategoryModel &)>;

    explicit HomeFooterHeader(QWidget *parent = nullptr);

    void setItemClicked(ItemClicked itemClicked) { m_itemClicked = std::move(itemClicked); }
    void handleTapGuesture();

private:
    ItemClicked m_itemClicked;
};
