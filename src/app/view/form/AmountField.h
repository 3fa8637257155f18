#pragma once

#include "app/view/form/TitledField.h"
#include "platform/core/Money.h"

#include <optional>

class QLabel;

// A titled field for an amount of money. It never changes what the member typed or pasted: the whole text
// is read with kit::Money::fromTyped, and a text that is no amount to send (zero, a sign, an exponent,
// grouping, full-width digits, beyond the range, a fraction in whole-number mode) gets a short red hint
// saying why, inside the field on the right.
class AmountField : public TitledField {
    Q_OBJECT
public:
    explicit AmountField(const QString &title = {}, const QString &placeholder = {},
                         QWidget *parent = nullptr);

    // The amount typed when it is one to send (more than zero), else nullopt (empty included).
    std::optional<kit::Money> amount() const;
    // Why the text is no amount to send; empty for an amount and for an empty field.
    QString problem() const;
    QLabel *hintLabel() const { return m_hint; }
    // Shows the amount with two decimals, as if typed.
    void setAmount(kit::Money amount);

    // Whole yuan only (the phone's number pad); judges the text already in the field again.
    void setWholeNumbers(bool wholeNumbers);
    bool isWholeNumbers() const { return m_wholeNumbers; }

protected:
    void editingChanged() override;

private:
    void showProblem();

    QLabel *m_hint = nullptr;
    bool m_wholeNumbers = false;
};
