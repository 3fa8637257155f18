#pragma once

#include "app/view/InsetCardCell.h"
#include "funds/model/BankInfoBodyModel.h"

#include <optional>

class QLabel;

// One line of an account's details: its label on the left, the value on the right.
class BankInfoBodyCell : public InsetCardCell {
    Q_OBJECT
public:
    explicit BankInfoBodyCell(QWidget *parent = nullptr);

    // No line leaves the cell as it was.
    void setItem(const std::optional<BankInfoBodyModel> &item);

    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *valueLbl() const { return m_valueLbl; }

private:
    QLabel *m_titleLbl;
    QLabel *m_valueLbl;
};
