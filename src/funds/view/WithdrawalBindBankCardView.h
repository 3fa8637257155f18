#pragma once

#include <QAbstractButton>
#include <functional>

class QLabel;

// The row shown while the member has no bank card: a press anywhere in it calls `touched`. The screen uses
// the same row, titled otherwise, to ask for the cards again when they could not be loaded.
class WithdrawalBindBankCardView : public QAbstractButton {
    Q_OBJECT
public:
    explicit WithdrawalBindBankCardView(QWidget *parent = nullptr);

    std::function<void()> touched;
    // The row's text and what it is heard as.
    void setTitle(const QString &shown, const QString &heard);

    QLabel *titleLbl() const { return m_titleLbl; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_iconView;
    QLabel *m_titleLbl;
    QLabel *m_arrowView;
};
