#pragma once

#include "history/model/AccountHistoryBodyModel.h"
#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class AccountHistoryBaseLabel;
class AccountHistoryColumns;

// A row of the record table. This base row shows nothing: it stands in for a record type whose row class
// is unknown. Each record row names its columns and says which text of a record each one shows.
class AccountHistoryBaseCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit AccountHistoryBaseCell(QWidget *parent = nullptr);
    ~AccountHistoryBaseCell() override;

    // The record type's column widths, set before each item.
    const QList<qreal> &titleWidth() const { return m_titleWidth; }
    virtual void setTitleWidth(const QList<qreal> &titleWidth);
    // The record of this row; none keeps the texts shown.
    const std::optional<AccountHistoryBodyModel> &item() const { return m_item; }
    virtual void setItem(const std::optional<AccountHistoryBodyModel> &item);

    int columnCount() const;
    AccountHistoryBaseLabel *columnLabel(int column) const;

protected:
    // A record row: one label per name, left to right.
    AccountHistoryBaseCell(const QStringList &columnNames, QWidget *parent);
    // The texts of the columns, left to right, as the record holds them.
    virtual QStringList columnTexts(const AccountHistoryBodyModel &item) const;

private:
    QList<qreal> m_titleWidth;
    std::optional<AccountHistoryBodyModel> m_item;
    std::unique_ptr<AccountHistoryColumns> m_columns;
};
