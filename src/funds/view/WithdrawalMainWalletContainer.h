#pragma once

#include "platform/core/Money.h"

#include <QWidget>

class QLabel;

// The panel over the withdrawal form: the main wallet's balance and the reminder to bring game-wallet money
// back to it first. Its background is the screen's to set.
class WithdrawalMainWalletContainer : public QWidget {
    Q_OBJECT
public:
    explicit WithdrawalMainWalletContainer(QWidget *parent = nullptr);

    kit::Money amount() const { return m_amount; }
    void setAmount(kit::Money amount);

    QLabel *keyLbl() const { return m_keyLbl; }
    QLabel *valueLbl() const { return m_valueLbl; }
    QLabel *tipsLbl() const { return m_tipsLbl; }

private:
    kit::Money m_amount;
    QLabel *m_keyLbl;
    QLabel *m_valueLbl;
    QLabel *m_tipsLbl;
    QLabel *m_tipsimg;
};
