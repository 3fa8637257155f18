/*
 * Builds the main-wallet panel and keeps the last balance given to it. The constructor anchors
 * every label once around the key label; setAmount only stores the value and redraws it as text.
 */
#include "WithdrawalMainWalletContainer.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

WithdrawalMainWalletContainer::WithdrawalMainWalletContainer(QWidget *parent)
    : QWidget(parent),
      m_keyLbl(ThemeControls::label(QStringLiteral("主钱包"), Theme::font(Theme::TextStyle::Callout),
                                    Theme::white(), this)),
      // Unknown until the first balance arrives: a lost balance never reads as an empty wallet.
      m_valueLbl(ThemeControls::label(QStringLiteral("--"), Theme::font(Theme::TextStyle::LargeTitle),
                                      Theme::white(), this)),
      m_tipsLbl(ThemeControls::label(QStringLiteral("请先将您要取款的资金转回主钱包"),
                                     Theme::font(Theme::TextStyle::Body), Theme::white(), this)),
      m_tipsimg(ThemeControls::imageView(QStringLiteral("MineWithdrawalTips"), QSize(14, 14), this)) {
    setObjectName(QStringLiteral("mainWalletContainer"));
    m_valueLbl->setObjectName(QStringLiteral("mainWalletValue"));
    m_valueLbl->setAccessibleDescription(QStringLiteral("主钱包余额"));
    kit::AnchorLayout *anchors = kit::AnchorLayout::of(this);
    // The key label sits in the middle and the others hang from it: the balance 10 above it, the
    // reminder 10 below it, and the icon 10 to the left of the reminder, level with it.
    anchors->place(m_keyLbl).center(this);
    anchors->place(m_valueLbl).centerX(centerXOf(this)).bottom(topOf(m_keyLbl) - 10);
    anchors->place(m_tipsLbl).centerX(centerXOf(this)).top(bottomOf(m_keyLbl) + 10);
    anchors->place(m_tipsimg).right(leftOf(m_tipsLbl) - 10).centerY(centerYOf(m_tipsLbl));
}

void WithdrawalMainWalletContainer::setAmount(kit::Money amount) {
    m_amount = amount;
    // The label shows the amount's displayText, while amount() returns the stored Money itself.
    m_valueLbl->setText(amount.displayText());
}
