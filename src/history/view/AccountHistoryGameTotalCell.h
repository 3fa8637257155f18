#pragma once

#include "history/model/AccountHistoryGameModel.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>

class AccountHistoryBaseLabel;
class AccountHistoryColumns;

// A row of the game totals: the platform, then its bet, result, win, loss and bet-plus-result sums with two
// decimals.
class AccountHistoryGameTotalCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit AccountHistoryGameTotalCell(QWidget *parent = nullptr);
    ~AccountHistoryGameTotalCell() override;

    const QList<qreal> &titleWidth() const { return m_titleWidth; }
    void setTitleWidth(const QList<qreal> &titleWidth);
    const std::optional<AccountHistoryGameModel> &item() const { return m_item; }
    // None keeps the texts shown.
    void setItem(const std::optional<AccountHistoryGameModel> &item);

    AccountHistoryBaseLabel *columnLabel(int column) const;

private:
    QList<qreal> m_titleWidth;
    std::optional<AccountHistoryGameModel> m_item;
    std::unique_ptr<AccountHistoryColumns> m_columns;
};
