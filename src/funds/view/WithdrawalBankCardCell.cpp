/*
 * Shows one bank account as a card. A QLabel fills the cell and carries the backdrop picture, and
 * the bank, holder and number labels sit inside it. The labels are built with m_backView as their
 * parent, so the members must be initialised in their declared order, with m_backView before the
 * labels. setItem fills the text, the picture and the accessible text from the account.
 */
#include "WithdrawalBankCardCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>

using namespace kit::anchors;

WithdrawalBankCardCell::WithdrawalBankCardCell(QWidget *parent)
    : kit::CollectionViewCell(parent), m_backView(new QLabel(contentView())),
      m_bankNameLbl(
          ThemeControls::label({}, Theme::font(Theme::TextStyle::Callout), Theme::white(), m_backView)),
      m_firstNameLbl(
          ThemeControls::label({}, Theme::font(Theme::TextStyle::Caption), Theme::white(), m_backView)),
      m_bankNOLbl(ThemeControls::label({}, Theme::font(Theme::TextStyle::Body), Theme::white(), m_backView)),
      m_arrowImg(ThemeControls::imageView(QStringLiteral("RightArrowWhite"), QSize(16, 16), m_backView)) {
    setObjectName(QStringLiteral("WithdrawalBankCardCell"));
    // Stretches the backdrop image to whatever size the card is.
    m_backView->setScaledContents(true);
    kit::AnchorLayout *anchors = kit::AnchorLayout::of(contentView());
    anchors->place(m_backView)
        .left(leftOf(contentView()))
        .right(rightOf(contentView()))
        .top(topOf(contentView()))
        .bottom(bottomOf(contentView()));
    kit::AnchorLayout *card = kit::AnchorLayout::of(m_backView);
    card->place(m_arrowImg).centerY(centerYOf(m_backView)).right(rightOf(m_backView) - Theme::margin);
    // The bank name, holder and number are stacked from the top-left, each anchored below the
    // previous one.
    card->place(m_bankNameLbl).left(leftOf(m_backView) + Theme::margin).top(topOf(m_backView) + 10);
    card->place(m_firstNameLbl).left(leftOf(m_bankNameLbl)).top(bottomOf(m_bankNameLbl) + 5);
    card->place(m_bankNOLbl).left(leftOf(m_firstNameLbl)).top(bottomOf(m_firstNameLbl) + 10);
}

void WithdrawalBankCardCell::setItem(const std::shared_ptr<BankAccountBodyModel> &item) {
    // A null account returns early, so the card keeps whatever it showed last.
    if (!item)
        return;
    m_item = item;
    m_bankNameLbl->setText(item->bankName);
    m_firstNameLbl->setText(item->bankAccountFullName);
    m_bankNOLbl->setText(item->bankAccountNumber);
    // A name the image table does not know leaves the card without a picture.
    m_backView->setPixmap(kit::Images::contains(item->backIcon)
                              ? QPixmap::fromImage(kit::Images::backdrop(item->backIcon))
                              : QPixmap());
    setAccessibleName(item->shownName());
    // The row reads as one: it says the holder and the number it shows as well.
    setAccessibleDescription(QStringList{item->bankAccountFullName, item->bankAccountNumber}.join(u' '));
}
