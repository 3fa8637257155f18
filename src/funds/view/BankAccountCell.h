#pragma once

#include "app/view/InsetCardCell.h"
#include "funds/model/BankAccountBodyModel.h"

#include <QPointer>
#include <memory>

class BankAccountCellDelegate;
class QLabel;
class QPushButton;

// One bound account as a bank card: its background, bank, holder and number, the default mark and "检视".
class BankAccountCell : public InsetCardCell {
    Q_OBJECT
public:
    explicit BankAccountCell(QWidget *parent = nullptr);

    std::shared_ptr<BankAccountBodyModel> item() const { return m_item; }
    // Shows the account; no account leaves the card as it was.
    void setItem(const std::shared_ptr<BankAccountBodyModel> &item);
    void setDelegate(BankAccountCellDelegate *delegate);
    // Why the default mark takes no press now (the screen's state), heard with the mark; empty when it does.
    void setMarkWait(const QString &reason);

    QLabel *backView() const { return m_backView; }
    QPushButton *defaultBtn() const { return m_defaultBtn; }
    QPushButton *checkBtn() const { return m_checkBtn; }
    QLabel *bankNameLbl() const { return m_bankNameLbl; }
    QLabel *firstNameLbl() const { return m_firstNameLbl; }
    QLabel *bankNOLbl() const { return m_bankNOLbl; }

    void defaultBtnClicked();
    void checkBtnClicked();

private:
    void makeViews();
    void placeViews();
    void describeControls();

    std::shared_ptr<BankAccountBodyModel> m_item;
    QString m_markWait;
    BankAccountCellDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    QLabel *m_backView = nullptr;
    QPushButton *m_defaultBtn = nullptr;
    QPushButton *m_checkBtn = nullptr;
    QLabel *m_bankNameLbl = nullptr;
    QLabel *m_firstNameLbl = nullptr;
    QLabel *m_bankNOLbl = nullptr;
};
