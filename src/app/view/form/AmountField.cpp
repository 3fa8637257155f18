#include "AmountField.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"

#include <QLabel>

#include <algorithm>

namespace {
constexpr int hintGap = 6;

bool isAsciiDigits(const QString &text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

AmountField::AmountField(const QString &title, const QString &placeholder, QWidget *parent)
    : TitledField(title, placeholder, parent) {
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_hint = ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Caption), Theme::red(), nullptr);
    m_hint->setObjectName(QStringLiteral("amountHint"));
    m_hint->setFixedSize(0, 0);
    setRightView(m_hint);
}

void AmountField::setWholeNumbers(bool wholeNumbers) {
    m_wholeNumbers = wholeNumbers;
    setInputMethodHints(wholeNumbers ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    showProblem();
}

std::optional<kit::Money> AmountField::amount() const {
    if (!problem().isEmpty())
        return std::nullopt;
    const std::optional<kit::Money> typed = kit::Money::fromTyped(text());
    return typed && !typed->isZero() ? typed : std::nullopt;
}

// The first reason that applies, from the shape of the text to its value.
QString AmountField::problem() const {
    const QString typed = text();
    if (typed.isEmpty())
        return {};
    const qsizetype point = typed.indexOf(u'.');
    if (!isAsciiDigits(QString(typed).remove(u'.')) || typed.count(u'.') > 1 || typed == u".")
        return QStringLiteral("请输入正确的金额");
    if (m_wholeNumbers && point >= 0)
        return QStringLiteral("请输入整数金额");
    if (point >= 0 && typed.size() - point - 1 > 2)
        return QStringLiteral("最多输入两位小数");
    const std::optional<kit::Money> money = kit::Money::fromTyped(typed);
    if (!money)
        return QStringLiteral("金额超出范围");
    if (money->isZero())
        return QStringLiteral("金额必须大于0");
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
    const QString hint = problem();
    if (hint == m_hint->text())
        return;
    m_hint->setText(hint);
    m_hint->setAccessibleName(hint);
    setAccessibleDescription(hint);
    m_hint->setFixedSize(hint.isEmpty()
                             ? QSize(0, 0)
                             : QSize(m_hint->sizeHint().width() + hintGap, m_hint->sizeHint().height()));
    updatePaddingRight();
}
