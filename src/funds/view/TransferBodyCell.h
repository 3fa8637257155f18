#pragma once

#include "app/model/MineBalanceSubWalletModel.h"
#include "platform/ui/TableViewCell.h"

#include <optional>

class QLabel;

// One game wallet of the transfer screen: its platform's name and its balance.
class TransferBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit TransferBodyCell(QWidget *parent = nullptr);

    const std::optional<MineBalanceSubWalletModel> &item() const { return m_item; }
    // A cell given no wallet keeps what it shows.
    void setItem(const std::optional<MineBalanceSubWalletModel> &item);

    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *valueLbl() const { return m_valueLbl; }

private:
    std::optional<MineBalanceSubWalletModel> m_item;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_valueLbl = nullptr;
};
