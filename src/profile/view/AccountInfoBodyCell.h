#pragma once

#include "app/model/AccountInfoFillModel.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// One profile row: its title on the left, the value on the right; rows that cannot be edited take no taps.
class AccountInfoBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit AccountInfoBodyCell(QWidget *parent = nullptr);

    // Shows the row; none keeps what the cell showed.
    void setItem(const std::shared_ptr<AccountInfoFillModel> &item);
    const std::shared_ptr<AccountInfoFillModel> &item() const { return m_item; }

private:
    std::shared_ptr<AccountInfoFillModel> m_item;
};
