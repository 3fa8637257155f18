#pragma once

#include "funds/view/TransferHeaderViewDelegate.h"
#include "platform/core/Money.h"

#include <QWidget>

class QLabel;
class QPushButton;
class SubmitHint;

// The transfer screen's header: on a theme-coloured band, a white panel with the main wallet and the
// pending withdrawals above its middle line, the refresh button, and "全部转账回去" with its note below.
class TransferHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal containerH = 205;

    explicit TransferHeaderView(QWidget *parent = nullptr);

    // Not owned; the screen that owns the header.
    TransferHeaderViewDelegate *delegate = nullptr;

    struct Amount {
        kit::Money main;
        kit::Money frozen;
    };
    Amount amount() const { return m_amount; }
    // Shows both values as "￥0.00".
    void setAmount(const Amount &amount);

    QWidget *container() const { return m_container; }
    QWidget *backView() const { return m_backView; }
    QWidget *line() const { return m_line; }
    QPushButton *transferBtn() const { return m_transferBtn; }
    // Spent by a transfer that went through, until the balances are loaded again.
    SubmitGuard *transferGuard() const { return m_transferGuard; }
    QLabel *tipsLbl() const { return m_tipsLbl; }
    QLabel *primaryKeyLbl() const { return m_primaryKeyLbl; }
    QLabel *frozenKeyLbl() const { return m_frozenKeyLbl; }
    QLabel *primaryValueLbl() const { return m_primaryValueLbl; }
    QLabel *frozenValueLbl() const { return m_frozenValueLbl; }
    QPushButton *refreshBtn() const { return m_refreshBtn; }

    void refreshBtnClicked();
    void transferBtnClicked(SubmitGuard::Hold hold);

private:
    void makeViews();
    void placeViews();

    Amount m_amount;
    QWidget *m_container = nullptr;
    QWidget *m_backView = nullptr;
    QWidget *m_line = nullptr;
    QPushButton *m_transferBtn = nullptr;
    QLabel *m_tipsLbl = nullptr;
    QLabel *m_primaryKeyLbl = nullptr;
    QLabel *m_frozenKeyLbl = nullptr;
    QLabel *m_primaryValueLbl = nullptr;
    QLabel *m_frozenValueLbl = nullptr;
    QPushButton *m_refreshBtn = nullptr;
    SubmitGuard *m_transferGuard = nullptr;
    SubmitHint *m_submitHint = nullptr;
};
