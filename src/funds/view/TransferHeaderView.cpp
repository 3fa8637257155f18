/*
 * Builds the transfer screen's header and hands its two button presses to the delegate. The
 * constructor creates every child in makeViews and then anchors them in placeViews; this order
 * matters because placeViews reads the members that makeViews sets. The transfer button goes
 * through a SubmitGuard, which passes a Hold into transferBtnClicked, and the guard's state is
 * written into the hint below the note. setAmount is the only code here that replaces the "--"
 * placeholders; it also keeps the values for amount().
 */
#include "TransferHeaderView.h"

#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/SubmitHint.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal sideInset = Theme::margin;
constexpr qreal buttonHeight = 44;
// A single side length serves the requested pixmap, the icon size and the button's laid-out size,
// so the icon is drawn at exactly the size it was loaded at.
constexpr int refreshSide = 22;
// Until the first balance arrives: a lost balance never reads as an empty wallet.
const QString unknownAmount = QStringLiteral("--");

// Returns the same label so that naming can wrap a creation expression in one assignment.
QLabel *named(QLabel *label, const char *name) {
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

// The background is set before the children exist. The colour under the panel comes from backView.
TransferHeaderView::TransferHeaderView(QWidget *parent) : QWidget(parent) {
    kit::ViewStyle::setBackgroundColor(this, Theme::appBackgroundColor());
    makeViews();
    placeViews();
}

void TransferHeaderView::makeViews() {
    m_backView = new QWidget(this);
    m_backView->setObjectName(QStringLiteral("backView"));
    kit::ViewStyle::setBackgroundColor(m_backView, Theme::themeColor());
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("container"));
    kit::ViewStyle::setBackgroundColor(m_container, Theme::white());
    // The separator belongs to the panel. Its vertical centre anchors both halves: the balances
    // above it and the button below it.
    m_line = ThemeControls::separator(m_container);
    m_line->setObjectName(QStringLiteral("line"));

    m_transferBtn = new UserButton(QStringLiteral("全部转账回去"), Theme::ButtonShape::Pill, m_container);
    m_transferBtn->setFont(Theme::font(Theme::TextStyle::Headline));
    m_transferBtn->setEnabled(true);
    m_transferBtn->setObjectName(QStringLiteral("transferBtn"));
    // Off from the moment the transfer leaves until its outcome arrives, and after a transfer that went
    // through, or may have, until the balances are loaded again.
    m_transferGuard = SubmitGuard::attach(
        m_transferBtn, [this](SubmitGuard::Hold hold) { transferBtnClicked(std::move(hold)); });
    // The hint is a child of the panel. The guard writes into it, for example the text of a rule
    // that keeps the button off.
    m_submitHint = SubmitGuard::makeHint(m_container);
    m_transferGuard->showOn(m_submitHint);
    m_tipsLbl =
        named(ThemeControls::label(QStringLiteral("注：游戏时系统会自动将所有余额转入对应的游戏子钱包"),
                                   Theme::font(Theme::TextStyle::Caption), Theme::lightGray(), m_container),
              "tipsLbl");
    m_primaryKeyLbl =
        named(ThemeControls::label(QStringLiteral("主钱包"), Theme::font(Theme::TextStyle::Callout),
                                   Theme::lightGray(), m_container),
              "primaryKeyLbl");
    // Both value labels start at "--" and keep it until the first setAmount.
    m_primaryValueLbl = named(ThemeControls::label(unknownAmount, Theme::font(Theme::TextStyle::Title),
                                                   Theme::black(), m_container),
                              "primaryValueLbl");
    m_frozenKeyLbl =
        named(ThemeControls::label(QStringLiteral("待处理提款"), Theme::font(Theme::TextStyle::Callout),
                                   Theme::lightGray(), m_container),
              "frozenKeyLbl");
    // In the header over the panel, as the drawing has it.
    m_frozenValueLbl =
        named(ThemeControls::label(unknownAmount, Theme::font(Theme::TextStyle::Title), Theme::black(), this),
              "frozenValueLbl");
    m_refreshBtn = new QPushButton(m_container);
    m_refreshBtn->setObjectName(QStringLiteral("refreshBtn"));
    m_refreshBtn->setAccessibleName(QStringLiteral("刷新余额"));
    m_refreshBtn->setIcon(
        QIcon(kit::Images::pixmap(QStringLiteral("MineTransferRefresh"), QSize(refreshSide, refreshSide))));
    m_refreshBtn->setIconSize(QSize(refreshSide, refreshSide));
    ThemeControls::styleImageButton(m_refreshBtn);
    connect(m_refreshBtn, &QPushButton::clicked, this, &TransferHeaderView::refreshBtnClicked);
}

void TransferHeaderView::placeViews() {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The panel starts one navigation-bar height below the header's top. The header must therefore
    // be at least navigationBarHeight() plus containerH tall to show all of it.
    layout->place(m_container)
        .height(containerH)
        .top(topOf(this) + navigationBarHeight())
        .left(leftOf(this) + sideInset)
        .right(rightOf(this) - sideInset);
    // The band stops half a panel above the header's bottom. If the header is nav + 205 tall, the
    // band ends at nav + 102.5, which is the panel's middle. The panel therefore straddles the
    // band's edge.
    layout->place(m_backView)
        .top(topOf(this))
        .left(leftOf(this))
        .right(rightOf(this))
        .bottom(bottomOf(this) - containerH / 2);
    layout->place(m_line)
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .centerY(centerYOf(m_container))
        .height(Theme::separatorHeight);
    // The left edge sits 50 in and the width is 100 less, so the button's left and centerX anchors
    // agree: 50 on each side.
    layout->place(m_transferBtn)
        .left(leftOf(m_container) + 50)
        .centerX(centerXOf(m_container))
        .width(widthOf(m_container) - 100)
        .height(buttonHeight)
        .top(bottomOf(m_line) + 10);
    layout->place(m_tipsLbl).centerX(centerXOf(m_container)).top(bottomOf(m_transferBtn) + Theme::rowSpacing);
    layout->place(m_submitHint)
        .left(leftOf(m_container) + sideInset)
        .right(rightOf(m_container) - sideInset)
        .top(bottomOf(m_tipsLbl) + 2);
    // The two balance pairs mirror each other 50 either side of centre. The frozen side uses the
    // header's centre, which equals the panel's centre because the panel is inset by sideInset on
    // both sides.
    layout->place(m_primaryKeyLbl).bottom(topOf(m_line) - 20).right(centerXOf(m_container) - 50);
    layout->place(m_primaryValueLbl).bottom(topOf(m_primaryKeyLbl) - 5).centerX(centerXOf(m_primaryKeyLbl));
    layout->place(m_frozenKeyLbl).bottom(bottomOf(m_primaryKeyLbl)).left(centerXOf(this) + 50);
    layout->place(m_frozenValueLbl).bottom(bottomOf(m_primaryValueLbl)).centerX(centerXOf(m_frozenKeyLbl));
    layout->place(m_refreshBtn)
        .size({refreshSide, refreshSide})
        .top(topOf(m_container) + Theme::margin)
        .right(rightOf(m_container) - Theme::margin);
    // The band must stay behind the panel. The frozen value belongs to the header, not to the
    // panel, so it is raised to stay visible over the panel.
    m_backView->lower();
    m_frozenValueLbl->raise();
}

void TransferHeaderView::setAmount(const Amount &amount) {
    // Stored so that amount() returns the values that were last shown.
    m_amount = amount;
    m_primaryValueLbl->setText(amount.main.displayText());
    m_frozenValueLbl->setText(amount.frozen.displayText());
}

void TransferHeaderView::refreshBtnClicked() {
    // Without a delegate the press does nothing.
    if (delegate)
        delegate->refreshBalance();
}

void TransferHeaderView::transferBtnClicked(SubmitGuard::Hold hold) {
    // Without a delegate the press is dropped here and the hold goes with it.
    if (delegate)
        delegate->transferAllToMain(std::move(hold));
}
