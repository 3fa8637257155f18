#pragma once

#include "home/model/MenuBodyModel.h"
#include "platform/ui/TableViewCell.h"

#include <optional>

class QLabel;

// One entry of the side menu: its picture and its title.
class MenuBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal imageSide = 22;

    explicit MenuBodyCell(QWidget *parent = nullptr);

    const std::optional<MenuBodyModel> &item() const { return m_item; }
    // None leaves the cell as it is.
    void setItem(const std::optional<MenuBodyModel> &item);

    QLabel *imgView() const { return m_imgView; }
    QLabel *titleLbl() const { return m_titleLbl; }

private:
    QLabel *m_imgView = nullptr;
    QLabel *m_titleLbl = nullptr;
    std::optional<MenuBodyModel> m_item;
};
