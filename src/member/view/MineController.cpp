/*
 * Runs the member centre: a header, a table of entry rows, and a footer button that logs in or
 * out. Rows come from the body view model's bundled JSON. Each row is a list of entries handed to
 * a MineBodyCell, whose taps come back through openItem. The footer title and the header are
 * refreshed on each appearance and after a successful logout.
 */
#include "MineController.h"

#include "MineBodyCell.h"
#include "MineHeaderView.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "app/view/ViewPart.h"
#include "member/viewmodel/MineBodyViewModel.h"
#include "member/viewmodel/MineLogoutViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QPushButton>

using namespace kit::anchors;

MineController::MineController(QObject *parent)
    : BaseViewController(parent), m_bodyViewModel(std::make_unique<MineBodyViewModel>()),
      m_logoutViewModel(std::make_shared<MineLogoutViewModel>()) {}

MineController::~MineController() {
    // The view may outlive this screen for a moment (its window tears it down): it must not call back here.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

MineHeaderView *MineController::headerView() {
    return viewPart(this, m_headerView);
}
QPushButton *MineController::footerView() {
    return viewPart(this, m_footerView);
}
// Loading the view first makes sure the table exists before it is returned.
kit::TableView *MineController::tableView() {
    loadViewIfNeeded();
    return m_tableView;
}
MineBodyViewModel &MineController::bodyViewModel() {
    return *m_bodyViewModel;
}

void MineController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_headerView = new MineHeaderView();
    m_headerView->setParent(view());
    makeTable();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(view());
    // If navigationBarHeight() is 44, the header is 244 high. The table then runs from 199 (244
    // minus 45) down to 514, which is 199 plus 315.
    layout->place(m_headerView)
        .top(topOf(view()))
        .left(leftOf(view()))
        .right(rightOf(view()))
        .height(navigationBarHeight() + 200);
    // The entries overlap the header's lower edge.
    layout->place(m_tableView)
        .left(leftOf(view()) + Theme::margin)
        .right(rightOf(view()) - Theme::margin)
        .height(315)
        .top(bottomOf(m_headerView) - 45);
    // The data is loaded before reloadData, so the first pass already has its rows.
    m_bodyViewModel->loadBundledJSON();
    m_tableView->reloadData();
    setAssociatedBool(kIsHiddenNavigationBar, true);
}

void MineController::makeTable() {
    m_tableView = new kit::TableView(kit::TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("mineTableView"));
    // Three rows of 90 plus the 40-high footer take 310, which fits inside the table's fixed
    // height of 315.
    m_tableView->setRowHeight(90);
    m_tableView->registerCell<MineBodyCell>();
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    setScrollBackgroundColor(m_tableView, Theme::clear());
    makeFooter();
    m_tableView->setTableFooterView(m_footerView);
}

void MineController::makeFooter() {
    m_footerView = new QPushButton();
    m_footerView->setObjectName(QStringLiteral("footerView"));
    m_footerView->setFixedHeight(40);
    m_footerView->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleFilledButton(m_footerView, Theme::lightGray(), Theme::black(), 15);
    connect(m_footerView, &QPushButton::clicked, this, &MineController::footerViewClicked);
}

void MineController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    updateFooterTitle();
    m_headerView->refresh();
}

void MineController::updateFooterTitle() {
    // The footer offers logout while an account loads, and login otherwise.
    m_footerView->setText(UserAccount::load() ? QStringLiteral("登出") : QStringLiteral("登录"));
}

int MineController::numberOfRows(kit::TableView *, int) {
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *MineController::cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<MineBodyCell>(indexPath);
    cell->setItems(kit::itemAt(m_bodyViewModel->modelData, indexPath.row));
    // The handler is set again on every dequeue, and it acts on the entry the cell passes. A
    // reused cell therefore reports entries from its current row.
    cell->itemClickedHandler = [this](const MineBodyModel &item) { openItem(item); };
    return cell;
}

// A row of entries is named by their titles.
QString MineController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    // A row with the titles A, B and C gets the key "A|B|C".
    return kit::keyAt(m_bodyViewModel->modelData, indexPath.row, [](const QList<MineBodyModel> &entries) {
        QStringList titles;
        for (const MineBodyModel &entry : entries)
            titles << entry.title;
        return titles.join(u'|');
    });
}

void MineController::openItem(const MineBodyModel &item) {
    // A logged-out user is only asked to log in, and no entry opens.
    if (!ScreenActions::isLoggedIn())
        return ScreenActions::askForLogin();
    // An entry with no screen name opens the chat page instead.
    if (item.clsName.isEmpty())
        return ScreenActions::openChat(this);
    // A name no screen of the app answers to opens nothing.
    ScreenActions::pushNamed(this, item.clsName, item.title);
}

void MineController::footerViewClicked() {
    // While logged out, the footer pushes the login screen and sends no request.
    if (!ScreenActions::isLoggedIn()) {
        ScreenActions::pushLogin(this);
        return;
    }
    ScreenActions::runRequest(this, *m_logoutViewModel, QStringLiteral("登出中..."),
                              [this](const RequestOutcome &outcome) { didLogout(outcome); });
}

void MineController::didLogout(const RequestOutcome &outcome) {
    if (outcome.isSuccess()) {
        updateFooterTitle();
        m_headerView->refresh();
        return;
    }
    // A refusal is shown once more on its own, as the member centre has always done.
    const RequestOutcome::Failure *failure = outcome.failure();
    // Only a failure whose source is Server gets this extra toast. Other failures and failures
    // with no details show nothing here.
    if (failure && failure->source == RequestOutcome::FailureSource::Server)
        ScreenActions::showFailureToast(failure->text);
}
