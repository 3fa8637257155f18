#pragma once

#include "app/view/form/TitledField.h"
#include "platform/core/Money.h"

#include <optional>

class QLabel;

// A titled field for an amount of money. It never changes what the member typed or pasted: the whole text
// is read once with kit::readTyped, and a text that is no amount to send (zero, a sign, an exponent,
// grouping, full-width digits, beyond the range, a fraction in whole-number mode, outside the channel's
// limits) gets a short red hint saying why, inside the field on the right.
class AmountField : public TitledField {
    Q_OBJECT
public:
    explicit AmountField(const QString &title = {}, const QString &placeholder = {},
                         QWidget *parent = nullptr);

    // The amount typed when it is one to send (more than zero, within the limits), else nullopt (empty
    // included).
    std::optional<kit::Money> amount() const;
    // The amount as it is sent: the standard writing of amount(), empty when there is none.
    QString amountText() const;
    // Why the text is no amount to send; empty for an amount and for an empty field.
    QString problem() const;
    QLabel *hintLabel() const { return m_hint; }
    // Shows the amount with two decimals, as if typed.
    void setAmount(kit::Money amount);

    // Whole yuan only (the phone's number pad); judges the text already in the field again.
    void setWholeNumbers(bool wholeNumbers);
    bool isWholeNumbers() const { return m_wholeNumbers; }
    // The channel's limits, nullopt for none; judges the text already in the field again.
    void setLimits(std::optional<kit::Money> minimum, std::optional<kit::Money> maximum);

protected:
    void editingChanged() override;

private:
    kit::TypedMoney read() const;
    QString limitProblem(kit::Money amount) const;
    void showProblem();

    QLabel *m_hint = nullptr;
    bool m_wholeNumbers = false;
    std::optional<kit::Money> m_minimum;
    std::optional<kit::Money> m_maximum;
};
