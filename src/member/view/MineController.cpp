#include "MineController.h"

#include "LoginController.h"
#include "MineBodyCell.h"
#include "MineHeaderView.h"
#include "app/model/AppNotifications.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "app/view/ClassLookup.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/ProgressHUD.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "member/viewmodel/MineBodyViewModel.h"
#include "member/viewmodel/MineLogoutViewModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QPushButton>

using namespace kit::anchors;

namespace {
const QString cellIdentifier = QStringLiteral("MineBodyCell");

template <typename Part> Part *loadedPart(kit::ViewController *screen, Part *const &part) {
    screen->loadViewIfNeeded();
    return part;
}
} // namespace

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
    return loadedPart(this, m_headerView);
}
QPushButton *MineController::footerView() {
    return loadedPart(this, m_footerView);
}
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
    layout->place(m_headerView)
        .top(topOf(view()))
        .left(leftOf(view()))
        .right(rightOf(view()))
        .height(navigationBarHeight() + 200);
    // The entries overlap the header's lower edge.
    layout->place(m_tableView)
        .left(leftOf(view()) + 15)
        .right(rightOf(view()) - 15)
        .height(315)
        .top(bottomOf(m_headerView) - 45);
    m_bodyViewModel->loadBundledJSON();
    m_tableView->reloadData();
    setAssociatedBool(kIsHiddenNavigationBar, true);
}

void MineController::makeTable() {
    m_tableView = new kit::TableView(kit::TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("mineTableView"));
    m_tableView->setRowHeight(90);
    m_tableView->registerCell<MineBodyCell>(cellIdentifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    setScrollBackgroundColor(m_tableView, Qt::transparent);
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
    m_footerView->setText(UserAccount::load() ? QStringLiteral("登出") : QStringLiteral("登录"));
}

int MineController::numberOfRows(kit::TableView *, int) {
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *MineController::cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) {
    auto *cell = static_cast<MineBodyCell *>(tableView->dequeueReusableCell(cellIdentifier, indexPath));
    const QList<QList<MineBodyModel>> &rows = m_bodyViewModel->modelData;
    cell->setItems(indexPath.row < rows.size() ? std::optional(rows.at(indexPath.row)) : std::nullopt);
    cell->itemClickedHandler = [this](const MineBodyModel &item) { openItem(item); };
    return cell;
}

void MineController::openItem(const MineBodyModel &item) {
    if (!UserAccount::load()) {
        kit::NotificationCenter::defaultCenter().post(kUserLoginNotification);
        return;
    }
    if (item.clsName.isEmpty()) {
        auto *chat = new FullScreenWebController();
        chat->setUrlStr(chatPageURL());
        return push(chat);
    }
    // A name no screen of the app answers to opens nothing.
    kit::ViewController *screen = viewControllerFromClassName(item.clsName);
    if (!screen)
        return;
    screen->setTitle(item.title);
    push(screen);
}

void MineController::push(kit::ViewController *screen) {
    if (kit::NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void MineController::footerViewClicked() {
    if (!UserAccount::load())
        return push(new LoginController());
    WaitOverlay overlay = ProgressHUD::showWaitOverlay(QStringLiteral("登出中..."));
    m_logoutViewModel->request(true, this, std::move(overlay),
                               [this](const RequestOutcome &outcome) { didLogout(outcome); });
}

void MineController::didLogout(const RequestOutcome &outcome) {
    if (outcome.isSuccess()) {
        updateFooterTitle();
        m_headerView->refresh();
    } else if (const RequestOutcome::Failure *failure = outcome.failure()) {
        if (ProgressHUD *toast = ProgressHUD::show(failure->text, QStringLiteral("ProgressFailure")))
            toast->hideAfter(2.0);
    }
}
