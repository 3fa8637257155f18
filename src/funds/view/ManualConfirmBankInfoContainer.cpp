/*
 * Builds the receiving-account card: a rounded white box with a caption, five key/value rows
 * chained one under another, and a QR picture view under the last row. The branch row and the
 * picture start hidden with zero height. setShown changes their height constant and visibility
 * together, so the rows below close up or open the space. setItem fills the rows from a
 * ManualConfirmBodyModel and decides what shows. heightFor applies the same two tests so the owner
 * can size the card, and a long press on the loaded picture goes out through qrcodeLongPress.
 */
#include "ManualConfirmBankInfoContainer.h"

#include "ManualConfirmBankInfoView.h"
#include "ManualConfirmQrCodeView.h"
#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>
#include <QUrl>

using namespace kit::anchors;

namespace {
constexpr qreal rowHeight = 60;
constexpr qreal qrSide = 150;
constexpr qreal cornerRadius = 10;
constexpr qreal captionHeight = 18;
// The card's own heights: the rows it always shows, and what the opening-bank row and the picture add.
constexpr qreal baseHeight = 280;
constexpr qreal branchHeight = 340;
constexpr qreal pictureExtra = 180;
} // namespace

ManualConfirmBankInfoContainer::ManualConfirmBankInfoContainer(QWidget *parent) : QWidget(parent) {
    build();
}

void ManualConfirmBankInfoContainer::build() {
    ThemeControls::styleRoundedBox(this, Theme::white(), cornerRadius);
    m_tipsLbl = ThemeControls::label(QStringLiteral("银行信息"), Theme::font(Theme::TextStyle::Emphasis),
                                     Theme::themeColor(), this);
    m_titleView = new ManualConfirmBankInfoView(QStringLiteral("收款银行"), this);
    m_noView = new ManualConfirmBankInfoView(QStringLiteral("收款卡号"), this);
    m_nameView = new ManualConfirmBankInfoView(QStringLiteral("收款姓名"), this);
    m_branchView = new ManualConfirmBankInfoView(QStringLiteral("开户银行"), this);
    m_branchView->hide();
    m_remakView = new ManualConfirmBankInfoView(QStringLiteral("备注内容"), this);
    m_qrcodeView = new ManualConfirmQrCodeView(this);
    m_qrcodeView->setAccessibleName(QStringLiteral("收款二维码"));
    m_qrcodeView->hide();
    connect(m_qrcodeView, &ManualConfirmQrCodeView::longPressed, this,
            &ManualConfirmBankInfoContainer::longGesture);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The caption's line is 18 high, so that the rows and the picture fit in the card's set heights.
    layout->place(m_tipsLbl).left(leftOf(this) + Theme::margin).top(topOf(this) + 20).height(captionHeight);
    layout->place(m_titleView)
        .left(leftOf(this) + Theme::margin)
        .right(rightOf(this) - Theme::margin)
        .height(rowHeight)
        .top(bottomOf(m_tipsLbl));
    ManualConfirmBankInfoView *above = m_titleView;
    // Each row's top is the bottom of the row above, so a zero-height branch row leaves no gap
    // before the remark row.
    for (ManualConfirmBankInfoView *row : {m_noView, m_nameView, m_branchView, m_remakView}) {
        layout->place(row)
            .left(leftOf(m_titleView))
            .right(rightOf(m_titleView))
            .height(row == m_branchView ? 0 : rowHeight)
            .top(bottomOf(above));
        above = row;
    }
    // The picture is 150 wide and centred. Its height stays 0 until setItem finds an image
    // address.
    layout->place(m_qrcodeView)
        .width(qrSide)
        .height(0)
        .centerX(centerXOf(this))
        .top(bottomOf(m_remakView) + Theme::rowSpacing);
}

qreal ManualConfirmBankInfoContainer::heightFor(const ManualConfirmBodyModel &item) {
    // An account with a branch and an image gives 180 + 340 = 520; one with neither gives 280.
    return (item.accountImage.isEmpty() ? 0 : pictureExtra) +
           (item.branch.isEmpty() ? baseHeight : branchHeight);
}

void ManualConfirmBankInfoContainer::setItem(const ManualConfirmBodyModel &item) {
    m_item = item;
    m_titleView->setValue(item.title);
    m_noView->setValue(item.account_number);
    m_nameView->setValue(item.account_name);
    m_remakView->setValue(item.secureId);
    // The row shows the bank; the branch only says whether the row is there.
    const bool hasBranch = !item.branch.isEmpty();
    // A hidden row gets an empty value, so its copy button holds no bank from an earlier account.
    m_branchView->setValue(hasBranch ? item.bank : QString());
    // The height constant changes before the view becomes visible, and both follow the same test
    // as heightFor.
    setShown(m_branchView, hasBranch, rowHeight);
    setShown(m_qrcodeView, !item.accountImage.isEmpty(), qrSide);
    // Only a well-formed address replaces the picture; the loader fetches nothing but http and https, so
    // any other address leaves the area empty.
    const QUrl url(item.accountImage, QUrl::StrictMode);
    // Text that parses with no scheme, such as a relative path, sets no new picture.
    if (url.isValid() && !url.scheme().isEmpty())
        m_qrcodeView->setImageUrl(url);
}

void ManualConfirmBankInfoContainer::setShown(QWidget *view, bool shown, qreal height) {
    kit::AnchorLayout::of(this)->setConstant(view, kit::Edge::Height, shown ? height : 0);
    view->setVisible(shown);
}

void ManualConfirmBankInfoContainer::longGesture() {
    const QImage image = m_qrcodeView->image();
    // The image is null until it has loaded, and the callback may be unset; either case ignores
    // the press.
    if (!image.isNull() && qrcodeLongPress)
        qrcodeLongPress(image);
}
