/*
 * Judges the field's text after each edit and after each change of mode or limits. kit::readTyped
 * parses the whole text, and each problem with its shape maps to a fixed message. A value with a
 * sendable shape is then checked against the optional minimum and maximum. The message goes into a
 * red label that serves as the field's right view, sized to zero when there is no message.
 * amount(), amountText() and problem() each parse the text again through read().
 */
#include "AmountField.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"

#include <QLabel>

namespace {
// Extra width added after the hint text.
constexpr int hintGap = 6;

// None and Empty give no message, so an empty field shows no hint. The final return covers any
// value outside the listed cases.
QString shapeProblem(kit::TypedMoney::Problem problem) {
    using Problem = kit::TypedMoney::Problem;
    switch (problem) {
    case Problem::None:
    case Problem::Empty:
        return {};
    case Problem::NotAnAmount:
        return QStringLiteral("请输入正确的金额");
    case Problem::NotWhole:
        return QStringLiteral("请输入整数金额");
    case Problem::TooManyDecimals:
        return QStringLiteral("最多输入两位小数");
    case Problem::OutOfRange:
        return QStringLiteral("金额超出范围");
    case Problem::Zero:
        return QStringLiteral("金额必须大于0");
    }
    return {};
}
} // namespace

AmountField::AmountField(const QString &title, const QString &placeholder, QWidget *parent)
    : TitledField(title, placeholder, parent) {
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Starts at zero size, so an empty field keeps no space for the hint on its right.
    m_hint = ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Caption), Theme::red(), nullptr);
    m_hint->setObjectName(QStringLiteral("amountHint"));
    m_hint->setFixedSize(0, 0);
    setRightView(m_hint);
}

void AmountField::setWholeNumbers(bool wholeNumbers) {
    m_wholeNumbers = wholeNumbers;
    // Whole-number mode asks for digits only; otherwise the hint allows formatted numbers.
    setInputMethodHints(wholeNumbers ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    showProblem();
}

void AmountField::setLimits(std::optional<kit::Money> minimum, std::optional<kit::Money> maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    showProblem();
}

kit::TypedMoney AmountField::read() const {
    return kit::readTyped(text(), m_wholeNumbers);
}

std::optional<kit::Money> AmountField::amount() const {
    const kit::TypedMoney typed = read();
    // Both the shape and the limits have to pass. With a minimum of 10, a typed 5 has a sendable
    // shape but still returns nullopt here.
    if (!typed.isSendable() || !limitProblem(*typed.value).isEmpty())
        return std::nullopt;
    return typed.value;
}

QString AmountField::amountText() const {
    // Returns the text held in read()'s result, and only when amount() has a value.
    return amount() ? read().text : QString();
}

// The first reason that applies, from the shape of the text to its value.
QString AmountField::problem() const {
    const kit::TypedMoney typed = read();
    // Limits are checked only for a sendable shape, so malformed text never reaches limitProblem.
    return typed.isSendable() ? limitProblem(*typed.value) : shapeProblem(typed.problem);
}

// The minimum is checked first. The message writes the limit with Money::text().
QString AmountField::limitProblem(kit::Money amount) const {
    if (m_minimum && amount < *m_minimum)
        return QStringLiteral("金额不能低于%1").arg(m_minimum->text());
    if (m_maximum && amount > *m_maximum)
        return QStringLiteral("金额不能高于%1").arg(m_maximum->text());
    return {};
}

void AmountField::setAmount(kit::Money amount) {
    setText(amount.text());
}

// The hint is judged before the owner hears of the change, so the owner reads it up to date.
void AmountField::editingChanged() {
    showProblem();
    TitledField::editingChanged();
}

void AmountField::showProblem() {
    // Checked against the text already shown, so an unchanged problem skips the resize and the
    // padding update.
    const QString hint = problem();
    if (hint == m_hint->text())
        return;
    m_hint->setText(hint);
    m_hint->setAccessibleName(hint);
    setAccessibleDescription(hint);
    // The size comes from the label's size hint after the new text is set, with hintGap added to
    // the width.
    m_hint->setFixedSize(hint.isEmpty()
                             ? QSize(0, 0)
                             : QSize(m_hint->sizeHint().width() + hintGap, m_hint->sizeHint().height()));
    // Called after the hint's new size is set.
    updatePaddingRight();
}
