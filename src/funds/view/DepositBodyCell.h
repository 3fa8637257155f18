#pragma once

#include "app/view/InsetCardCell.h"
#include "funds/model/DepositBodyModel.h"

#include <optional>

class QLabel;

// A payment channel as a white card: its name, its deposit limits and an arrow, 15 points in from the sides
// with a 10-point gap below.
class DepositBodyCell : public InsetCardCell {
    Q_OBJECT
public:
    explicit DepositBodyCell(QWidget *parent = nullptr);

    const std::optional<DepositBodyModel> &item() const { return m_item; }
    // Fills the labels; a cell given no channel keeps what it shows.
    void setItem(const std::optional<DepositBodyModel> &item);

    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *detailLbl() const { return m_detailLbl; }
    QLabel *arrowView() const { return m_arrowView; }

    // "存款限制：¥100.00-¥5000.00"; "存款限制：不限" for a channel that sets no limit.
    static QString limitsText(const DepositBodyModel &item);

private:
    std::optional<DepositBodyModel> m_item;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_detailLbl = nullptr;
    QLabel *m_arrowView = nullptr;
};
