#pragma once

#include "app/view/form/TitledField.h"
#include "platform/core/Money.h"

#include <optional>

// A titled field for an amount of money: it takes only what can still become an amount by the strict
// typed reading (digits, one ".", two decimals), so a paste of "1,000" or "1e3" changes nothing, and reads
// its text with kit::Money::fromTyped. In whole-number mode it takes digits alone (a number pad without the
// point).
class AmountField : public TitledField {
    Q_OBJECT
public:
    explicit AmountField(const QString &title = {}, const QString &placeholder = {},
                         QWidget *parent = nullptr);

    // The amount typed, or nullopt while the text is not one (empty included).
    std::optional<kit::Money> amount() const;
    // Shows the amount with two decimals, as if typed.
    void setAmount(kit::Money amount);

    // Digits only from now on; text already in the field stays as it is.
    void setWholeNumbers(bool wholeNumbers);
    bool isWholeNumbers() const;

private:
    class Validator;
    Validator *m_validator = nullptr;
};
