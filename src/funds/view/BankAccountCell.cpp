/*
 * Builds one bank card: a backdrop picture fills the cell, with the default mark, the 检视 button
 * and three white labels laid on it. setItem fills the picture, the mark's icon and the texts from
 * the account. describeControls then writes the spoken names from that account and from the
 * screen's wait reason, which setMarkWait keeps. Presses go to the delegate with the shown
 * account, and only while an account is shown and the delegate's object still exists.
 */
#include "BankAccountCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "funds/view/BankAccountCellDelegate.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

using namespace kit::anchors;

namespace {
constexpr int inset = int(Theme::margin); // of the card in its row, and of the bank's name in the card
constexpr int markSide = 22;
constexpr int markInset = 5;
constexpr QSize checkSize(40, 25);

// A white label in the given style, named so that it can be found by its object name.
QLabel *whiteLabel(Theme::TextStyle style, const char *name, QWidget *parent) {
    QLabel *label = ThemeControls::label(QString(), Theme::font(style), Theme::white(), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

// The card is inset on top, left and right but not below, so rows stacked in a list are one inset
// apart.
BankAccountCell::BankAccountCell(QWidget *parent) : InsetCardCell(QMargins(inset, inset, inset, 0), parent) {
    makeViews();
    placeViews();
}

void BankAccountCell::makeViews() {
    // Every other control is a child of the backdrop, so each one draws on the card picture.
    m_backView = new QLabel(contentView());
    m_backView->setObjectName(QStringLiteral("backView"));
    // The backdrop image is stretched to the card's size, whatever the image's own size.
    m_backView->setScaledContents(true);
    m_defaultBtn = new QPushButton(m_backView);
    m_defaultBtn->setObjectName(QStringLiteral("defaultBtn"));
    m_defaultBtn->setIconSize(QSize(markSide, markSide));
    m_defaultBtn->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleImageButton(m_defaultBtn);
    // A press acts on the card the mark showed when it was aimed: the list holds back one whose row shows
    // another card by now, and tells that the card is gone.
    connect(m_defaultBtn, &QPushButton::clicked, this, &BankAccountCell::defaultBtnClicked);
    m_checkBtn = new QPushButton(QStringLiteral("检视"), m_backView);
    m_checkBtn->setObjectName(QStringLiteral("checkBtn"));
    ThemeControls::styleOutlinedButton(m_checkBtn, Theme::font(Theme::TextStyle::Caption), 0, Theme::white());
    connect(m_checkBtn, &QPushButton::clicked, this, &BankAccountCell::checkBtnClicked);
    m_bankNameLbl = whiteLabel(Theme::TextStyle::Callout, "bankNameLbl", m_backView);
    m_firstNameLbl = whiteLabel(Theme::TextStyle::Caption, "firstNameLbl", m_backView);
    m_bankNOLbl = whiteLabel(Theme::TextStyle::Body, "bankNOLbl", m_backView);
}

void BankAccountCell::placeViews() {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(contentView());
    layout->place(m_backView).edges(contentView());
    layout->place(m_defaultBtn)
        .size(QSizeF(markSide, markSide))
        .top(topOf(m_backView) + markInset)
        .right(rightOf(m_backView) - markInset);
    // The check button is centred on the card's height and shares its right edge with the mark.
    layout->place(m_checkBtn).size(checkSize).centerY(centerYOf(m_backView)).right(rightOf(m_defaultBtn));
    // The texts stop short of the buttons, so that a long name never runs under them.
    layout->place(m_bankNameLbl)
        .left(leftOf(m_backView) + inset)
        .right(leftOf(m_defaultBtn) - markInset)
        .top(topOf(m_backView) + inset);
    layout->place(m_firstNameLbl)
        .left(leftOf(m_bankNameLbl))
        .right(leftOf(m_checkBtn) - markInset)
        .centerY(centerYOf(m_checkBtn));
    layout->place(m_bankNOLbl)
        .left(leftOf(m_firstNameLbl))
        .right(rightOf(m_firstNameLbl))
        .top(bottomOf(m_firstNameLbl) + inset);
}

void BankAccountCell::setItem(const std::shared_ptr<BankAccountBodyModel> &item) {
    if (!item)
        return;
    m_item = item;
    // backIcon is the backdrop name the list sets before it calls setItem.
    m_backView->setPixmap(QPixmap::fromImage(kit::Images::backdrop(item->backIcon)));
    const bool isDefault = item->isDefault;
    m_defaultBtn->setIcon(kit::Images::icon(isDefault ? QStringLiteral("MineBankAccountBankSelected")
                                                      : QStringLiteral("MineBankAccountBankNormal")));
    m_bankNameLbl->setText(item->bankName);
    m_firstNameLbl->setText(item->bankAccountFullName);
    m_bankNOLbl->setText(item->bankAccountNumber);
    // Spoken names follow the account just stored, because describeControls reads m_item.
    describeControls();
}

// The mark is a picture; what it says, and why it waits, must be heard as well.
void BankAccountCell::describeControls() {
    m_defaultBtn->setAccessibleName(m_item->isDefault ? QStringLiteral("默认银行卡")
                                                      : QStringLiteral("设为默认银行卡"));
    // For a bank name B, number 1234 and wait W, the mark's description reads "B 1234，W"; with no
    // wait it reads "B 1234".
    const QString card = m_item->bankName + u' ' + m_item->bankAccountNumber;
    m_defaultBtn->setAccessibleDescription(m_markWait.isEmpty() ? card
                                                                : card + QStringLiteral("，") + m_markWait);
    m_checkBtn->setAccessibleDescription(card);
}

void BankAccountCell::setMarkWait(const QString &reason) {
    // std::exchange stores the new reason and returns the old one, so the names are rebuilt only
    // on a change, and only when an account is there to read.
    if (std::exchange(m_markWait, reason) != reason && m_item)
        describeControls();
}

void BankAccountCell::setDelegate(BankAccountCellDelegate *delegate) {
    m_delegate = delegate;
    // The QPointer turns null when that object is destroyed, and the press handlers check it
    // before calling m_delegate.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

void BankAccountCell::defaultBtnClicked() {
    if (m_delegateObject && m_item)
        m_delegate->defaultClicked(m_item);
}

void BankAccountCell::checkBtnClicked() {
    if (m_delegateObject && m_item)
        m_delegate->checkClicked(m_item);
}
