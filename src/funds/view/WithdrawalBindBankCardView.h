#pragma once

#include <QAbstractButton>
#include <functional>

class QLabel;

// The row shown while the member has no bank card: a press anywhere in it calls `touched`.
class WithdrawalBindBankCardView : public QAbstractButton {
    Q_OBJECT
public:
    explicit WithdrawalBindBankCardView(QWidget *parent = nullptr);

    std::function<void()> touched;

    QLabel *titleLbl() const { return m_titleLbl; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_iconView;
    QLabel *m_titleLbl;
    QLabel *m_arrowView;
};
