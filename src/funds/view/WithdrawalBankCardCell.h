#pragma once

#include "funds/model/BankAccountBodyModel.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

class QLabel;

// One bound account as a full-width card: bank, holder and number over the card's background.
class WithdrawalBankCardCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    explicit WithdrawalBankCardCell(QWidget *parent = nullptr);

    std::shared_ptr<BankAccountBodyModel> item() const { return m_item; }
    // No account leaves the card as it is.
    void setItem(const std::shared_ptr<BankAccountBodyModel> &item);

    QLabel *bankNameLbl() const { return m_bankNameLbl; }
    QLabel *firstNameLbl() const { return m_firstNameLbl; }
    QLabel *bankNOLbl() const { return m_bankNOLbl; }
    QLabel *backView() const { return m_backView; }

private:
    std::shared_ptr<BankAccountBodyModel> m_item;
    QLabel *m_backView;
    QLabel *m_bankNameLbl;
    QLabel *m_firstNameLbl;
    QLabel *m_bankNOLbl;
    QLabel *m_arrowImg;
};
