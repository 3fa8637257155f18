/*
 * Builds the member-centre header: a backdrop image painted under white labels for the greeting,
 * the VIP level and progress lines, and the two wallet totals. refresh() reads the stored account
 * and, when the member has changed, clears everything through forgetMember before it records the
 * new m_member. It then runs the balance and VIP view models quietly, and each completion built by
 * answerFor draws only while the answered member is still both m_member and the stored account.
 * m_isBalanceShown decides whether a failed answer turns the amounts into "--". Without a stored
 * account the lines are empty and both amounts read zeroAmount.
 */
#include "MineHeaderView.h"

#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "member/viewmodel/MineVipStatusViewModel.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

using namespace kit::anchors;

namespace {
// zeroAmount is the logged-out look; unknownAmount stands for a balance that has not been drawn
// for the current member.
const QString zeroAmount = QStringLiteral("￥0.00");
const QString unknownAmount = QStringLiteral("--");

// Server texts are shown as plain text, never as markup.
QLabel *whiteLabel(const QString &text, const QFont &font, QWidget *parent) {
    return ThemeControls::label(text, font, Theme::white(), parent);
}
} // namespace

MineHeaderView::MineHeaderView()
    : m_balanceViewModel(std::make_shared<MineBalanceViewModel>()),
      m_vipStatusViewModel(std::make_shared<MineVipStatusViewModel>()) {
    setObjectName(QStringLiteral("mineHeaderView"));
    m_picture = kit::Images::backdrop(QStringLiteral("MineHeaderBack"));
    makeLabels();
    placeLabels();
}

MineHeaderView::~MineHeaderView() = default;

void MineHeaderView::makeLabels() {
    m_primaryAmountKeyLbl =
        whiteLabel(QStringLiteral("主钱包总额"), Theme::font(Theme::TextStyle::Callout), this);
    m_gameAmountKeyLbl =
        whiteLabel(QStringLiteral("游戏钱包总额"), Theme::font(Theme::TextStyle::Callout), this);
    m_primaryAmountValueLbl = whiteLabel(zeroAmount, Theme::font(Theme::TextStyle::Title), this);
    m_primaryAmountValueLbl->setObjectName(QStringLiteral("primaryAmountValueLbl"));
    // Each value label takes its key label's text as its accessible description, so an assistive
    // reader can tell the two totals apart.
    m_primaryAmountValueLbl->setAccessibleDescription(m_primaryAmountKeyLbl->text());
    m_gameAmountValueLbl = whiteLabel(zeroAmount, Theme::font(Theme::TextStyle::Title), this);
    m_gameAmountValueLbl->setObjectName(QStringLiteral("gameAmountValueLbl"));
    m_gameAmountValueLbl->setAccessibleDescription(m_gameAmountKeyLbl->text());
    m_headerView = new QLabel(this);
    m_headerView->setPixmap(kit::Images::pixmap(QStringLiteral("MineHeaderImg"), QSize(60, 60)));
    // The four text lines start empty and are written only through these pointers, which the loop
    // fills with a new label and its object name.
    const std::pair<QLabel **, const char *> lines[] = {{&m_titleLbl, "titleLbl"},
                                                        {&m_levelLbl, "levelLbl"},
                                                        {&m_depositLbl, "depositLbl"},
                                                        {&m_betLbl, "betLbl"}};
    for (const auto &[line, name] : lines) {
        *line = whiteLabel(QString(), Theme::font(Theme::TextStyle::Body), this);
        (*line)->setObjectName(QString::fromLatin1(name));
    }
}

void MineHeaderView::placeLabels() {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // Key labels sit 55 above the bottom edge, 30 to either side of the centre. At a width of 375
    // the centre is 187.5, so the primary key ends at 157.5 and the game key starts at 217.5; each
    // value label sits 5 above its key and is centred on it.
    layout->place(m_primaryAmountKeyLbl).bottom(bottomOf(this) - 55).right(centerXOf(this) - 30);
    layout->place(m_primaryAmountValueLbl)
        .bottom(topOf(m_primaryAmountKeyLbl) - 5)
        .centerX(centerXOf(m_primaryAmountKeyLbl));
    layout->place(m_gameAmountKeyLbl).bottom(bottomOf(m_primaryAmountKeyLbl)).left(centerXOf(this) + 30);
    layout->place(m_gameAmountValueLbl)
        .bottom(bottomOf(m_primaryAmountValueLbl))
        .centerX(centerXOf(m_gameAmountKeyLbl));
    // The 60x60 avatar sits just below the navigation bar, lined up with the primary key's left
    // edge; the text lines stack 5 apart, 10 to its right.
    layout->place(m_headerView)
        .top(topOf(this) + navigationBarHeight())
        .size(QSizeF(60, 60))
        .left(leftOf(m_primaryAmountKeyLbl));
    layout->place(m_titleLbl).top(topOf(m_headerView)).left(rightOf(m_headerView) + 10);
    layout->place(m_levelLbl).top(bottomOf(m_titleLbl) + 5).left(leftOf(m_titleLbl));
    layout->place(m_depositLbl).top(bottomOf(m_levelLbl) + 5).left(leftOf(m_titleLbl));
    layout->place(m_betLbl).top(bottomOf(m_depositLbl) + 5).left(leftOf(m_titleLbl));
}

void MineHeaderView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Only the backdrop is painted here, stretched over the whole rect; the child labels draw
    // themselves on top.
    painter.drawImage(rect(), m_picture);
}

// member is captured by value, so the check compares against the member the request was made for,
// not the one shown when the answer lands.
template <class ViewModel>
RequestCompletion MineHeaderView::answerFor(const QString &member, ViewModel &viewModel,
                                            std::function<void()> draw) {
    // The second callback shows "--" only for the shown member whose balance has not been drawn,
    // so a failed VIP answer after a drawn balance leaves the amounts in place.
    return drawingOnSuccess(
        [this, member, &viewModel, draw = std::move(draw)] {
            // An answer about a member no longer shown or stored filled the view model with that member's
            // data: it is dropped, and nothing is drawn.
            if (!isShownMember(member)) {
                viewModel.modelData = {};
                return;
            }
            draw();
        },
        [this, member](const RequestOutcome &) {
            // A balance that never arrived is not an amount.
            if (isShownMember(member) && !m_isBalanceShown)
                showUnknownBalance();
        });
}

// Both checks are needed: a logout or a member switch between request and answer makes either side
// differ. With nobody logged in there is no account, so the result is false.
bool MineHeaderView::isShownMember(const QString &member) const {
    const std::optional<UserAccount> account = UserAccount::load();
    return member == m_member && account && account->playerName == member;
}

// A logged-out member counts as the empty name, so a logout also triggers forgetMember.
void MineHeaderView::refresh() {
    const std::optional<UserAccount> account = UserAccount::load();
    const QString member = account ? account->playerName : QString();
    if (member != m_member) {
        forgetMember();
        m_member = member;
    }
    // After a logout forgetMember has just shown "--"; showLoggedOut then replaces it with
    // zeroAmount.
    if (!account)
        return showLoggedOut();
    m_titleLbl->setText(QStringLiteral("您好,") + account->playerName);
    // Both requests are started again on every refresh. m_isBalanceShown is set only here, and
    // only for an answer about the shown member.
    ScreenActions::runQuietly(this, *m_balanceViewModel, answerFor(member, *m_balanceViewModel, [this] {
                                  m_isBalanceShown = true;
                                  showBalance();
                              }));
    ScreenActions::runQuietly(this, *m_vipStatusViewModel,
                              answerFor(member, *m_vipStatusViewModel, [this] { showVipStatus(); }));
}

// Another member's lines and amounts never stay on the screen; until this member's answers arrive the
// lines are empty and the amounts unknown.
void MineHeaderView::forgetMember() {
    // Emptying the view models keeps the public showBalance and showVipStatus from drawing the
    // previous member's data.
    m_balanceViewModel->modelData = {};
    m_vipStatusViewModel->modelData = {};
    m_isBalanceShown = false;
    for (QLabel *line : {m_titleLbl, m_levelLbl, m_depositLbl, m_betLbl})
        line->clear();
    showUnknownBalance();
}

// The view models and m_isBalanceShown are left as they are: on a logout forgetMember has already
// reset them.
void MineHeaderView::showLoggedOut() {
    for (QLabel *line : {m_titleLbl, m_levelLbl, m_depositLbl, m_betLbl})
        line->clear();
    m_primaryAmountValueLbl->setText(zeroAmount);
    m_gameAmountValueLbl->setText(zeroAmount);
}

void MineHeaderView::showUnknownBalance() {
    m_primaryAmountValueLbl->setText(unknownAmount);
    m_gameAmountValueLbl->setText(unknownAmount);
}

void MineHeaderView::showBalance() {
    const MineBalanceViewModel::Balance &balance = m_balanceViewModel->modelData;
    m_primaryAmountValueLbl->setText(balance.mainAmount.displayText());
    m_gameAmountValueLbl->setText(balance.subAmount.displayText());
}

void MineHeaderView::showVipStatus() {
    const MineVipStatusModel &vip = m_vipStatusViewModel->modelData;
    // The deposit and bet lines read current over required; a deposit of 100 toward 500 ends in
    // "100/500".
    m_levelLbl->setText(vip.current_group + QStringLiteral(" - ") + vip.current_level);
    m_depositLbl->setText(QStringLiteral("存款(￥): ") + vip.current_deposit + u'/' + vip.required_deposit);
    m_betLbl->setText(QStringLiteral("投注(￥): ") + vip.current_bet + u'/' + vip.required_bet);
}
