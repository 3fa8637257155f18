/*
 * Builds a white rounded box with three parts: the coin amount field on the left half, an arrow,
 * and a read-only RMB field on the right. Each edit of the coin field runs convert, which parses
 * the rate stored at that moment, writes the converted value and then passes the text on to the
 * owner. A start of editing goes straight to the owner's handler.
 */
#include "ManualConfirmVirtualCoinView.h"

#include "app/model/Theme.h"
#include "app/view/BaseTextField.h"
#include "app/view/ThemeControls.h"
#include "app/view/form/AmountField.h"
#include "funds/model/ManualConfirmExchangeRate.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>

using namespace kit::anchors;

namespace {
constexpr qreal cornerRadius = 15;
}

ManualConfirmVirtualCoinView::ManualConfirmVirtualCoinView(QWidget *parent) : QWidget(parent) {
    build();
}

void ManualConfirmVirtualCoinView::build() {
    ThemeControls::styleRoundedBox(this, Theme::white(), cornerRadius);
    m_titleTextField = new AmountField(QStringLiteral("泰达币"), QStringLiteral("输入金额"), this);
    m_titleTextField->setObjectName(QStringLiteral("coinTextField"));
    m_titleTextField->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(m_titleTextField, Theme::lightGray());
    m_titleTextField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleTextField->setInputMethodHints(Qt::ImhDigitsOnly);
    // Every text change converts at once, so the RMB value follows each keystroke.
    m_titleTextField->editingChangedHandler = [this](const QString &text) { convert(text); };
    // The wrapper reads the owner's handler at call time, so the owner may set it after
    // construction.
    m_titleTextField->editingDidBeginHandler = [this](BaseTextField *field) {
        if (editingDidBeginHandler)
            editingDidBeginHandler(field);
    };
    m_arrowLbl = ThemeControls::label(QStringLiteral("-->"), Theme::font(Theme::TextStyle::Callout),
                                      Theme::black(), this);
    m_rmbTextField = new BaseTextField(this);
    m_rmbTextField->setObjectName(QStringLiteral("rmbTextField"));
    m_rmbTextField->setPlaceholder(QStringLiteral("转换后人民币"));
    // The RMB field is display only: it takes no mouse, no focus and no typing.
    m_rmbTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rmbTextField->setFocusPolicy(Qt::NoFocus);
    m_rmbTextField->setReadOnly(true);
    m_rmbTextField->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(m_rmbTextField, Theme::lightGray());
    m_rmbTextField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The coin field spans the full height and ends at the horizontal centre.
    layout->place(m_titleTextField)
        .left(leftOf(this))
        .top(topOf(this))
        .bottom(bottomOf(this))
        .right(centerXOf(this));
    layout->place(m_arrowLbl).left(rightOf(m_titleTextField)).centerY(centerYOf(m_titleTextField));
    // The RMB field takes whatever width is left between the arrow and the right edge.
    layout->place(m_rmbTextField)
        .left(rightOf(m_arrowLbl))
        .top(topOf(this))
        .bottom(bottomOf(this))
        .right(rightOf(this));
}

// A rate that is no plain decimal converts nothing and tells the owner nothing; an amount that does not
// read counts as none, which leaves the placeholder showing.
void ManualConfirmVirtualCoinView::convert(const QString &text) {
    // The rate is parsed on each edit, not when it is set, so a rate set between edits applies
    // from the next one.
    const std::optional<ManualConfirmExchangeRate> rate = ManualConfirmExchangeRate::parse(m_exchangeRate);
    if (!rate)
        return;
    // Empty or unreadable text, such as "" or "abc", becomes a zero Money. The zero check then
    // yields no value, and the cleared field shows its placeholder.
    const kit::Money amount = kit::Money::fromTyped(text).value_or(kit::Money());
    const std::optional<kit::Money> rmb = amount.isZero() ? std::nullopt : rate->convert(amount);
    m_rmbTextField->setText(rmb ? rmb->text() : QString());
    // The owner is told only after the RMB field is updated, so a handler that reads it sees the
    // new value.
    if (editingChangedHandler)
        editingChangedHandler(text);
}
