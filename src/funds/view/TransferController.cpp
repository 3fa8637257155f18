#include "TransferController.h"

#include "TransferBodyCell.h"
#include "TransferHeaderView.h"
#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "funds/viewmodel/TransferBodyViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>

#include <utility>

using namespace kit::anchors;

namespace {
constexpr qreal sideInset = Theme::margin;
constexpr qreal tableCornerRadius = 10;
} // namespace

TransferController::TransferController(QObject *parent)
    : BaseViewController(parent), m_balanceViewModel(std::make_shared<MineBalanceViewModel>()),
      m_transferViewModel(std::make_shared<TransferBodyViewModel>()) {}

TransferController::~TransferController() {
    // The view may outlive this screen for a moment (its window tears it down): it must not call back here.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_headerView)
        m_headerView->delegate = nullptr;
}

TransferHeaderView *TransferController::headerView() {
    loadViewIfNeeded();
    return m_headerView;
}

kit::TableView *TransferController::tableView() {
    loadViewIfNeeded();
    return m_tableView;
}

kit::ScrollView *TransferController::scrollView() {
    loadViewIfNeeded();
    return m_scrollView;
}

// The whole screen scrolls as one.
void TransferController::loadView() {
    m_scrollView = new kit::ScrollView;
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    setView(m_scrollView);
}

void TransferController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setScrollBackgroundColor(m_scrollView, Theme::appBackgroundColor());
    makeViews();
    setAssociatedBool(kIsClearNavigationBarColor, true);
    // Nothing to judge a transfer by until the first balance has answered.
    SubmitGuard *guard = m_headerView->transferGuard();
    guard->setRule([this] { return m_balanceAnswered ? QString() : QStringLiteral("正在获取余额"); });
    // What a transfer moves shows in the balances.
    guard->setReload(this, [this] { loadBalance(); });
    loadBalance();
}

// Back on the screen, the balances may have moved (a game, a deposit, another transfer).
void TransferController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (std::exchange(m_hasAppeared, true))
        loadBalance();
}

void TransferController::makeViews() {
    QWidget *content = m_scrollView->contentView();
    m_headerView = new TransferHeaderView(content);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    m_headerView->delegate = this;
    m_tableView = new kit::TableView(kit::TableView::Style::Plain, content);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->registerCell<TransferBodyCell>();
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setRowHeight(rowHeight);
    m_tableView->setScrollEnabled(false);
    m_tableView->installEventFilter(this);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_headerView)
        .top(topOf(content))
        .left(leftOf(content))
        .width(widthOf(m_scrollView))
        .height(navigationBarHeight() + TransferHeaderView::containerH);
    layout->place(m_tableView)
        .left(leftOf(content) + sideInset)
        .width(widthOf(m_scrollView) - 2 * sideInset)
        .height(0)
        .top(bottomOf(m_headerView) + header2TableMargin);
}

// The rows sit in a card with rounded corners.
bool TransferController::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_tableView && event->type() == QEvent::Resize) {
        QPainterPath path;
        path.addRoundedRect(QRectF(m_tableView->rect()), tableCornerRadius, tableCornerRadius);
        m_tableView->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    return BaseViewController::eventFilter(watched, event);
}

// A failed load leaves the balances shown ("--" before a first answer), and they are no longer taken as
// true. Balances asked for after a transfer went through, or may have, show what it moved: the member may
// transfer again.
void TransferController::loadBalance() {
    ScreenActions::runQuietly(this, *m_balanceViewModel,
                              drawingOnSuccess([this] { showBalance(); },
                                               [this](const RequestOutcome &outcome) {
                                                   m_balanceAnswered = true;
                                                   m_balanceFresh = outcome.isSuccess();
                                                   m_headerView->transferGuard()->update();
                                               }));
}

void TransferController::showBalance() {
    const MineBalanceViewModel::Balance &balance = m_balanceViewModel->modelData;
    const qreal tableHeight = rowHeight * qreal(balance.subWallets.size());
    kit::AnchorLayout::of(m_scrollView->contentView())
        ->setConstant(m_tableView, kit::Edge::Height, tableHeight);
    m_headerView->setAmount({balance.mainAmount, balance.frozen});
    // As wide as the screen: the content scrolls only up and down.
    m_scrollView->setContentSize(
        QSizeF(screenWidth(), tableHeight + m_headerView->height() + header2TableMargin));
    m_tableView->reloadData();
}

int TransferController::numberOfRows(kit::TableView *, int) {
    return int(m_balanceViewModel->modelData.subWallets.size());
}

kit::TableViewCell *TransferController::cellForRow(kit::TableView *tableView,
                                                   const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<TransferBodyCell>(indexPath);
    cell->setItem(kit::itemAt(m_balanceViewModel->modelData.subWallets, indexPath.row));
    return cell;
}

// A wallet row is its game platform's.
QString TransferController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_balanceViewModel->modelData.subWallets, indexPath.row,
                      &MineBalanceSubWalletModel::game);
}

void TransferController::refreshBalance() {
    loadBalance();
}

// The transfer's own answer is only its toast: the balances it moved are asked for at once, and until they
// are shown no second transfer leaves.
void TransferController::transferAllToMain(SubmitGuard::Hold hold) {
    // A balance that did not arrive is asked for again rather than judged.
    if (!m_balanceFresh) {
        ScreenActions::showFailureToast(QStringLiteral("余额未能获取，正在重新获取"));
        return loadBalance();
    }
    if (m_balanceViewModel->modelData.subAmount <= kit::Money())
        return ScreenActions::showFailureToast(QStringLiteral("余额不足"));
    m_transferViewModel->parameters = {{QStringLiteral("transfer_to"), 0},
                                       {QStringLiteral("amount"), QString()}};
    ScreenActions::runRequest(
        this, *m_transferViewModel, QStringLiteral("请稍后..."),
        [this](const RequestOutcome &outcome) {
            m_headerView->transferGuard()->settle(outcome, SubmitGuard::Until::Reload);
        },
        std::move(hold));
}
