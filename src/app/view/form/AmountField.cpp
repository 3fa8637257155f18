#include "AmountField.h"

#include <QValidator>

namespace {
// What may stand in the field while typing: an amount, or the empty text on the way to one.
class TypedAmountValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        if (input.isEmpty() || input == u'.')
            return Intermediate;
        return kit::Money::fromTyped(input) ? Acceptable : Invalid;
    }
};
} // namespace

AmountField::AmountField(const QString &title, const QString &placeholder, QWidget *parent)
    : TitledField(title, placeholder, parent) {
    setValidator(new TypedAmountValidator(this));
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

std::optional<kit::Money> AmountField::amount() const {
    return kit::Money::fromTyped(text());
}

void AmountField::setAmount(kit::Money amount) {
    setText(amount.text());
}
