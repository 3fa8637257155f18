/*
 * Builds the safety page: a backdrop picture with a fixed table of rows from bundled data laid
 * over its lower edge. On load it runs quiet requests for the identity pictures and the mail
 * status, and each answer can mark a row verified; a mail answer also disables the mail row. Each
 * appearance refreshes the account info, which the mail row reads when tapped. A tap opens the
 * screen named by the row's clsName and hands it the picture list or the mail address.
 */
#include "SafeSetController.h"

#include "MailVerifyController.h"
#include "NameVerifyController.h"
#include "SafeSetBodyCell.h"
#include "app/model/Theme.h"
#include "app/view/ClassLookup.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/TableView.h"
#include "profile/viewmodel/MailVerifyStatusViewModel.h"
#include "profile/viewmodel/NameVerifyListViewModel.h"
#include "profile/viewmodel/SafeSetBodyViewModel.h"

using namespace kit::anchors;

namespace {
// Indexes into the bundled rows: the identity row is first and the mail row third.
constexpr int identityRow = 0;
constexpr int mailRow = 2;
} // namespace

SafeSetController::SafeSetController(QObject *parent)
    : BaseViewController(parent), m_bodyViewModel(std::make_unique<SafeSetBodyViewModel>()),
      m_listViewModel(std::make_shared<NameVerifyListViewModel>()),
      m_statusViewModel(std::make_shared<MailVerifyStatusViewModel>()),
      m_infoValueViewModel(std::make_shared<AccountInfoValueViewModel>()) {}

SafeSetController::~SafeSetController() {
    // The view may outlive this screen for a moment: it must not call back here.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

kit::RemoteImageView *SafeSetController::headerView() {
    // The view is loaded first, so these accessors never return the fields before makeViews has
    // set them.
    loadViewIfNeeded();
    return m_headerView;
}

kit::TableView *SafeSetController::tableView() {
    loadViewIfNeeded();
    return m_tableView;
}

void SafeSetController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setAssociatedBool(kIsClearNavigationBarColor, true);
    makeViews();
    // Rows are loaded after the table exists and before the requests start, so markVerified has
    // rows to change.
    m_bodyViewModel->loadBundledJSON();
    m_tableView->reloadData();
    ScreenActions::runQuietly(this, *m_listViewModel,
                              [this](const RequestOutcome &outcome) { didListImages(outcome); });
    ScreenActions::runQuietly(this, *m_statusViewModel,
                              [this](const RequestOutcome &outcome) { didAskMailStatus(outcome); });
}

void SafeSetController::makeViews() {
    QWidget *root = view();
    m_headerView = new kit::RemoteImageView(root);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    m_headerView->setImage(kit::Images::backdrop(QStringLiteral("MineSafeSetBack")));
    m_tableView = new kit::TableView(kit::TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("safeSetTableView"));
    m_tableView->setRowHeight(80);
    m_tableView->registerCell<SafeSetBodyCell>();
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    // Scrolling is off, so every row must fit in the table's 310 height: at 80 each, three rows
    // take 240 and a fourth would not fit.
    m_tableView->setScrollEnabled(false);
    setScrollBackgroundColor(m_tableView, Theme::clear());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_headerView)
        .top(topOf(root))
        .left(leftOf(root))
        .right(rightOf(root))
        .height(navigationBarHeight() + 200);
    // The rows overlap the picture's lower edge.
    layout->place(m_tableView)
        .left(leftOf(root) + Theme::margin)
        .right(rightOf(root) - Theme::margin)
        .height(310)
        .top(bottomOf(m_headerView) - 45);
}

void SafeSetController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The mail row reads the profile at the tap: always the latest answer.
    ScreenActions::runQuietly(this, *m_infoValueViewModel, {});
}

void SafeSetController::didListImages(const RequestOutcome &) {
    // Decided from the list alone, whatever the outcome: any picture already listed counts as
    // verified.
    if (!m_listViewModel->modelData.list.isEmpty())
        markVerified(identityRow);
}

void SafeSetController::didAskMailStatus(const RequestOutcome &outcome) {
    if (!outcome.isSuccess())
        return;
    QList<std::shared_ptr<SafeSetBodyModel>> &rows = m_bodyViewModel->modelData;
    // Guarded by size here because markVerified's own check comes after this write; both changes
    // show in its single reload.
    if (rows.size() > mailRow)
        rows.at(mailRow)->isEnabled = false;
    markVerified(mailRow);
}

void SafeSetController::markVerified(int row) {
    const QList<std::shared_ptr<SafeSetBodyModel>> &rows = m_bodyViewModel->modelData;
    if (row < 0 || row >= rows.size())
        return;
    // The list is const but the models it points to are not; the cells hold the same models.
    rows.at(row)->isVerified = true;
    m_tableView->reloadData();
}

int SafeSetController::numberOfRows(kit::TableView *, int) {
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *SafeSetController::cellForRow(kit::TableView *tableView,
                                                  const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<SafeSetBodyCell>(indexPath);
    // A missing row becomes null, which setItem ignores.
    cell->setItem(kit::itemAt(m_bodyViewModel->modelData, indexPath.row).value_or(nullptr));
    return cell;
}

QString SafeSetController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_bodyViewModel->modelData, indexPath.row, &SafeSetBodyModel::title);
}

void SafeSetController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    openRow(indexPath.row);
}

void SafeSetController::openRow(int row) {
    const std::shared_ptr<SafeSetBodyModel> item =
        kit::itemAt(m_bodyViewModel->modelData, row).value_or(nullptr);
    // A row that is done (or not there) opens nothing, however it was pressed.
    if (!item || !item->isEnabled)
        return;
    // The screen is built from the class name in the row's data; an unknown name opens nothing.
    kit::ViewController *screen = viewControllerFromClassName(item->clsName);
    if (!screen)
        return;
    screen->setTitle(item->title);
    if (auto *identity = qobject_cast<NameVerifyController *>(screen))
        identity->modelData = m_listViewModel->modelData;
    if (auto *mail = qobject_cast<MailVerifyController *>(screen)) {
        const QString address = m_infoValueViewModel->modelData.email;
        // With no address bound, the built screen is never shown, so it is deleted here before the
        // user is sent to the account screen.
        if (address.isEmpty()) {
            delete screen;
            ScreenActions::showFailureToast(QStringLiteral("请先绑定邮箱"));
            ScreenActions::pushNamed(this, QStringLiteral("AccountInfoController"));
            return;
        }
        mail->mail = address;
    }
    ScreenActions::push(this, screen);
}
