#include "AmountField.h"

#include <QValidator>

#include <algorithm>

// What may stand in the field while typing: an amount, or the empty text on the way to one.
class AmountField::Validator : public QValidator {
public:
    using QValidator::QValidator;
    bool wholeNumbers = false;

    State validate(QString &input, int &) const override {
        if (input.isEmpty() || (input == u'.' && !wholeNumbers))
            return Intermediate;
        if (wholeNumbers && !std::all_of(input.cbegin(), input.cend(), isAsciiDigit))
            return Invalid;
        return kit::Money::fromTyped(input) ? Acceptable : Invalid;
    }

private:
    static bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
};

AmountField::AmountField(const QString &title, const QString &placeholder, QWidget *parent)
    : TitledField(title, placeholder, parent), m_validator(new Validator(this)) {
    setValidator(m_validator);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

void AmountField::setWholeNumbers(bool wholeNumbers) {
    m_validator->wholeNumbers = wholeNumbers;
    setInputMethodHints(wholeNumbers ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
}

bool AmountField::isWholeNumbers() const {
    return m_validator->wholeNumbers;
}

std::optional<kit::Money> AmountField::amount() const {
    return kit::Money::fromTyped(text());
}

void AmountField::setAmount(kit::Money amount) {
    setText(amount.text());
}
