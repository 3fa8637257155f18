/*
 * A whole row that reacts as one button: an icon, a title and an arrow placed left to right.
 * Pressing it calls touched, and its title and spoken name can be set separately.
 */
#include "WithdrawalBindBankCardView.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>

using namespace kit::anchors;

WithdrawalBindBankCardView::WithdrawalBindBankCardView(QWidget *parent)
    : QAbstractButton(parent),
      m_iconView(ThemeControls::imageView(QStringLiteral("MineWithdrawalBankCard"), QSize(30, 30), this)),
      m_titleLbl(ThemeControls::label(QStringLiteral("*请绑定银行卡"), Theme::font(Theme::TextStyle::Body),
                                      Theme::black(), this)),
      m_arrowView(ThemeControls::imageView(QStringLiteral("RightArrowGray"), QSize(16, 16), this)) {
    setObjectName(QStringLiteral("bindBankCardView"));
    setAccessibleName(QStringLiteral("请绑定银行卡"));
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, but not focused by a mouse click.
    setFocusPolicy(Qt::TabFocus);
    // The row answers the press itself, as the phone's row answers the touch's beginning.
    connect(this, &QAbstractButton::pressed, this, [this] {
        // If touched is not set, a press does nothing.
        if (touched)
            touched();
    });
    kit::AnchorLayout *anchors = kit::AnchorLayout::of(this);
    anchors->place(m_iconView).left(leftOf(this) + Theme::margin).centerY(centerYOf(this));
    anchors->place(m_titleLbl).left(rightOf(m_iconView) + 10).centerY(centerYOf(m_iconView));
    anchors->place(m_arrowView).right(rightOf(this) - Theme::margin).centerY(centerYOf(m_titleLbl));
}

// Shown and spoken text can differ: the constructor shows "*请绑定银行卡" but speaks "请绑定银行卡".
void WithdrawalBindBankCardView::setTitle(const QString &shown, const QString &heard) {
    m_titleLbl->setText(shown);
    setAccessibleName(heard);
}

// The children draw the row; its background is the screen's to set.
void WithdrawalBindBankCardView::paintEvent(QPaintEvent *) {}
