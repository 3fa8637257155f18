#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class AmountField;
class QAbstractButton;
class QLabel;

// The deposit forms' amount card: the amount field ("转账金额") under a grid of quick amounts. A quick amount
// is handed to `clicked`; the holder writes it into the field and judges it by its own limits.
class DepositConfirmMoneyContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int btnW = 65;
    static constexpr int btnH = 25;
    static constexpr int columns = 3;
    static constexpr int rows = 2;

    explicit DepositConfirmMoneyContainer(QWidget *parent = nullptr);

    // "200", "500", "1000", "3000", "5000"
    static const QStringList &limits();

    AmountField *inputTextField() const { return m_inputTextField; }
    // Called with the quick amount's text when one is tapped.
    std::function<void(const QString &amount)> clicked;

    QList<QAbstractButton *> buttons() const;
    QAbstractButton *selectedBtn() const { return m_selectedBtn; }
    QWidget *btnContainer() const { return m_btnContainer; }
    QWidget *line() const { return m_line; }
    QLabel *lbl() const { return m_lbl; }

    void btnClickedWithBtn(QAbstractButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeButtons();
    void placeButtons();

    AmountField *m_inputTextField = nullptr;
    QWidget *m_line = nullptr;
    QWidget *m_btnContainer = nullptr;
    QLabel *m_lbl = nullptr;
    QPointer<QAbstractButton> m_selectedBtn;
};
