#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class AmountField;
class BaseTextField;
class QLabel;

// The amount of a deposit in virtual coin, with its RMB value at the account's rate worked out on every
// edit. The owner decides about limits; this view tells it each edit and each start of editing.
class ManualConfirmVirtualCoinView : public QWidget {
    Q_OBJECT
public:
    explicit ManualConfirmVirtualCoinView(QWidget *parent = nullptr);

    // The RMB value of one coin as the platform writes it; takes effect at the next edit.
    QString exchangeRate() const { return m_exchangeRate; }
    void setExchangeRate(const QString &rate) { m_exchangeRate = rate; }

    // Told the coin text after each edit, once the RMB value is shown; not told while the rate is unusable.
    std::function<void(const QString &text)> editingChangedHandler;
    std::function<void(BaseTextField *field)> editingDidBeginHandler;

    AmountField *titleTextField() const { return m_titleTextField; }
    QLabel *arrowLbl() const { return m_arrowLbl; }
    BaseTextField *rmbTextField() const { return m_rmbTextField; }

private:
    void build();
    void convert(const QString &text);

    QString m_exchangeRate;
    AmountField *m_titleTextField = nullptr;
    QLabel *m_arrowLbl = nullptr;
    BaseTextField *m_rmbTextField = nullptr;
};
