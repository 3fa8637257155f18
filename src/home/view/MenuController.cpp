/*
 * Drives the side menu. viewDidLoad places the table on the left and a transparent close strip
 * over the right 70 points, both full height, over a half-dimmed background, then loads the
 * bundled entries and reloads the table when they are read. The header, table and strip are each
 * made on their getter's first call and kept. A selected row or the header's login link first
 * finds the selected tab's navigation controller, then dismisses the menu, then opens the page or
 * the login screen on that navigation's top controller.
 */
#include "MenuController.h"

#include "app/model/AppConfig.h"
#include "app/model/Theme.h"
#include "app/network/AppAddresses.h"
#include "app/view/ScreenActions.h"
#include "app/view/ThemeControls.h"
#include "home/view/MenuBodyCell.h"
#include "home/view/MenuHeaderView.h"
#include "home/viewmodel/MenuBodyViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewStyle.h"

#include <QPointer>
#include <QPushButton>

using namespace kit::anchors;

namespace {
// Row 0 switches tabs instead of opening a page; rows 3 and 4 take fixed addresses instead of
// their entry's url.
constexpr int promotionsRow = 0;
constexpr int promotionsTab = 1;
constexpr int chatRow = 3;
constexpr int antiHijackRow = 4;
const QString antiHijackPath = QStringLiteral("/help/knowledge-base/antihijack/");

// Null when there is no tab bar or the selected tab is not a navigation controller, so callers
// open nothing then.
kit::NavigationController *selectedNavigation(kit::TabBarController *tabs) {
    return tabs ? qobject_cast<kit::NavigationController *>(tabs->selectedViewController()) : nullptr;
}
} // namespace

MenuController::MenuController(QObject *parent)
    : BaseViewController(parent), m_bodyViewModel(std::make_unique<MenuBodyViewModel>()) {
    // Presented over the current context, so the screen beneath stays visible through the dimmed
    // strip; the delegate is a member and lives as long as the controller.
    setModalPresentationStyle(kit::ModalPresentationStyle::OverCurrentContext);
    setTransitioningDelegate(&m_modalTransitionDelegate);
}

MenuController::~MenuController() = default;

MenuHeaderView *MenuController::headerView() {
    if (!m_headerView) {
        m_headerView = new MenuHeaderView;
        m_headerView->setFixedHeight(int(headerHeight));
        // The header's login link leads to pushLogin, which closes the menu first.
        m_headerView->setClicked([this] { pushLogin(); });
    }
    return m_headerView;
}

kit::TableView *MenuController::tableView() {
    if (!m_tableView) {
        m_tableView = new kit::TableView(kit::TableView::Style::Plain, view());
        m_tableView->setObjectName(QStringLiteral("menuTable"));
    }
    return m_tableView;
}

QAbstractButton *MenuController::closeStrip() {
    if (!m_closeStrip) {
        auto *strip = new QPushButton(view());
        strip->setObjectName(QStringLiteral("closeStrip"));
        strip->setAccessibleName(QStringLiteral("关闭菜单"));
        // A stop of the menu's round for the keys, after the entries; a tap on it takes no focus.
        strip->setFocusPolicy(Qt::TabFocus);
        // Clear fill and border leave the strip invisible, so the dimmed background shows through
        // it.
        ThemeControls::styleFilledButton(strip, Theme::clear(), Theme::clear(), 0);
        connect(strip, &QPushButton::clicked, this, &MenuController::close);
        m_closeStrip = strip;
    }
    return m_closeStrip;
}

void MenuController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    root->setObjectName(QStringLiteral("menuView"));
    kit::ViewStyle::setBackgroundColor(root, Theme::dimming(dimmedAlpha));

    kit::TableView *table = tableView();
    table->setTableHeaderView(headerView());
    table->setRowHeight(rowHeight);
    table->registerCell<MenuBodyCell>();
    table->setDataSource(this);
    table->setDelegate(this);
    table->setTableFooterView(new QWidget);
    table->show();
    closeStrip()->show();

    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(table)
        .left(leftOf(root))
        .top(topOf(root))
        .bottom(bottomOf(root))
        .right(rightOf(root) - uncoveredWidth);
    layout->place(closeStrip())
        .left(rightOf(table))
        .right(rightOf(root))
        .top(topOf(root))
        .bottom(bottomOf(root));

    // A broken resource leaves the list empty; the header still shows.
    m_bodyViewModel->loadBundledJSON([this] { tableView()->reloadData(); });
}

void MenuController::close() {
    dismiss(true);
}

int MenuController::numberOfRows(kit::TableView *, int) {
    // Zero until the loader's callback has filled the entries.
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *MenuController::cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<MenuBodyCell>(indexPath);
    // setItem ignores an empty result, so such a cell is left as it was.
    cell->setItem(kit::itemAt(m_bodyViewModel->modelData, indexPath.row));
    return cell;
}

QString MenuController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    // Rows are keyed by their entry's title.
    return kit::keyAt(m_bodyViewModel->modelData, indexPath.row, &MenuBodyModel::title);
}

// The tab bar is reached before the menu goes: once dismissed, the menu no longer has a presenter.
void MenuController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    kit::TabBarController *tabs = tabBarController();
    // The address and the entry check are read before close() as well, while the model is still at
    // hand.
    const QString address = pageAddress(indexPath.row);
    const bool inList = kit::itemAt(m_bodyViewModel->modelData, indexPath.row).has_value();
    close();
    // The promotions row is checked before the entry check, so it switches to tab 1 even if no
    // entry was loaded for it.
    if (indexPath.row == promotionsRow) {
        if (tabs)
            tabs->setSelectedIndex(promotionsTab);
        return;
    }
    if (!inList)
        return;
    // When the selected tab is not a navigation controller, the menu closes and nothing opens.
    if (kit::NavigationController *navigation = selectedNavigation(tabs))
        ScreenActions::openWebPage(navigation->topViewController(), address);
}

QString MenuController::pageAddress(int row) const {
    // The chat and anti-hijack rows ignore their entry's url; row 4, for instance, gives the help
    // site's address followed by the knowledge-base path above.
    if (row == chatRow)
        return chatPageURL();
    if (row == antiHijackRow)
        return AppConfig::shared().helpSiteUrl + antiHijackPath;
    const std::optional<MenuBodyModel> item = kit::itemAt(m_bodyViewModel->modelData, row);
    // Any other row gives the main site, a slash and the entry's url; a row outside the entries
    // gives an empty address.
    return item ? AppConfig::shared().mainSiteUrl + u'/' + item->url : QString();
}

void MenuController::pushLogin() {
    // The navigation is found before close() for the same reason as in didSelectRow.
    kit::NavigationController *navigation = selectedNavigation(tabBarController());
    close();
    if (navigation)
        ScreenActions::pushLogin(navigation->topViewController());
}
