#pragma once

#include "history/model/TransferTypeBodyModel.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <memory>

class AccountHistoryColumns;
class QLabel;

// The title row over a history table: one title per column, as wide as the columns of its rows, over a
// thin line.
class AccountHistorySectionHeaderView : public kit::TableViewHeaderFooterView {
    Q_OBJECT
public:
    explicit AccountHistorySectionHeaderView(QWidget *parent = nullptr);
    ~AccountHistorySectionHeaderView() override;

    const TransferTypeBodyModel &transType() const { return m_transType; }
    // A type without titles changes nothing.
    void setTransType(const TransferTypeBodyModel &transType);

    // The titles shown, left to right.
    QList<QLabel *> titleLabels() const;

private:
    TransferTypeBodyModel m_transType;
    QWidget *m_line = nullptr;
    std::unique_ptr<AccountHistoryColumns> m_columns;
};
