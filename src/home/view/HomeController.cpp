/*
 * Runs the home screen: a table whose header holds the banner carousel and the running notice, and
 * whose footer holds the platform list from HomeFooterController. Each viewWillAppear asks quietly
 * for categories, announcements and banners, redraws a part only when its request succeeds, and
 * picks the right bar item by whether an account is stored. Taps on a platform or a platform
 * banner go through enterPlatform, which needs a login, loads the platform's games one request at
 * a time and then pushes either a web page for a lobby or a GameController grid.
 */
#include "HomeController.h"

#include "app/model/UserAccount.h"
#include "app/view/BaseWebController.h"
#include "app/view/ScreenActions.h"
#include "home/view/GameController.h"
#include "home/view/GameWebController.h"
#include "home/view/HomeFooterController.h"
#include "home/view/HomeHeaderNotice.h"
#include "home/view/HomeHeaderView.h"
#include "home/view/HomeLoginRegisterItem.h"
#include "home/view/MenuController.h"
#include "home/view/NoticeController.h"
#include "home/viewmodel/HomeAnnouncementsViewModel.h"
#include "home/viewmodel/HomeBannerViewModel.h"
#include "home/viewmodel/HomeGameCategoryViewModel.h"
#include "home/viewmodel/HomeGamesPlatformViewModel.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

using namespace kit::anchors;

namespace {
// Banner targets: _self opens through openWebPage, _blank pushes a GameWebController, and any
// other target opens nothing.
const QString selfTarget = QStringLiteral("_self");
const QString blankTarget = QStringLiteral("_blank");

kit::BarButtonItem *imageItem(const QString &imageName, const QString &accessibleName,
                              std::function<void()> action) {
    auto *item = new kit::BarButtonItem(kit::Images::icon(imageName), std::move(action));
    item->setAccessibleName(accessibleName);
    return item;
}
} // namespace

HomeController::HomeController(QObject *parent)
    : BaseTableController(kit::TableView::Style::Plain, parent),
      m_gameCategoryViewModel(std::make_shared<HomeGameCategoryViewModel>()),
      m_announcementsViewModel(std::make_shared<HomeAnnouncementsViewModel>()),
      m_bannerViewModel(std::make_shared<HomeBannerViewModel>()),
      m_gamesViewModel(std::make_shared<HomeGamesPlatformViewModel>()) {}

HomeController::~HomeController() = default;

HomeHeaderView *HomeController::headerView() {
    if (!m_headerView) {
        m_headerView = new HomeHeaderView;
        // Only the height is set here, to headerHeight; the width stays as the widget has it.
        m_headerView->resize(m_headerView->width(), int(headerHeight));
        m_headerView->setItemClicked([this](const HomeBannerModel &banner) { bannerTapped(banner); });
    }
    return m_headerView;
}

QWidget *HomeController::footerView() {
    if (!m_footerView) {
        m_footerView = new QWidget;
        m_footerView->setObjectName(QStringLiteral("homeFooterView"));
        // Starts at zero height; showCategories grows it once the platforms arrive.
        m_footerView->resize(m_footerView->width(), 0);
    }
    return m_footerView;
}

HomeFooterController *HomeController::footerController() {
    if (!m_footerController) {
        m_footerController = new HomeFooterController;
        m_footerController->setItemClicked([this](const HomeGameCategoryModel &platform) {
            // A platform's row enters it with its id, its gameTypes string and its name as the
            // title.
            enterPlatform(platform.id, platform.gameTypes, platform.name);
        });
    }
    return m_footerController;
}

void HomeController::viewDidLoad() {
    BaseTableController::viewDidLoad();
    setTitle(QString());
    kit::BarButtonItem *logo = imageItem(QStringLiteral("MineLoginLogo"), QStringLiteral("标志"), {});
    // The logo is shown but disabled, with no action.
    logo->setEnabled(false);
    navigationItem()->setLeftBarButtonItems(
        {imageItem(QStringLiteral("homeMenu"), QStringLiteral("菜单"), [this] { menuClicked(); }), logo});

    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("homeTable"));
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    table->setTableHeaderView(headerView());
    table->setTableFooterView(footerView());

    HomeFooterController *footer = footerController();
    // The footer controller is a child of this screen; its view lives in the table's footer
    // widget, inset by footerMargin on each side and as tall as that widget.
    addChildViewController(footer);
    footer->view()->setParent(m_footerView);
    footer->view()->show();
    kit::AnchorLayout::of(view())
        ->place(footer->view())
        .left(leftOf(m_footerView) + footerMargin)
        .right(rightOf(m_footerView) - footerMargin)
        .top(topOf(m_footerView))
        .height(heightOf(m_footerView));
}

void HomeController::viewWillAppear(bool animated) {
    BaseTableController::viewWillAppear(animated);
    headerView()->noticeView()->start();
    // A stored account shows the notice item; none shows the login and register pair.
    showRightItem(UserAccount::load() ? RightItem::Notice : RightItem::LoginRegister);
    // Only new answers are drawn: anything else leaves the carousel on its banner and the line moving on.
    ScreenActions::runQuietly(this, *m_gameCategoryViewModel, drawingOnSuccess([this] { showCategories(); }));
    ScreenActions::runQuietly(this, *m_announcementsViewModel,
                              drawingOnSuccess([this] { showAnnouncements(); }));
    ScreenActions::runQuietly(this, *m_bannerViewModel, drawingOnSuccess([this] { showBanners(); }));
}

void HomeController::viewWillDisappear(bool animated) {
    BaseTableController::viewWillDisappear(animated);
    headerView()->noticeView()->pause();
}

std::optional<qreal> HomeController::heightForFooter(kit::TableView *, int) {
    // Every section gets a footer of sectionGap.
    return sectionGap;
}

void HomeController::showCategories() {
    HomeFooterController *footer = footerController();
    footer->setSections(m_gameCategoryViewModel->modelData);
    footer->rebuild();
    QWidget *container = footerView();
    // One titleItemH row per platform: five platforms make the footer five times titleItemH tall,
    // and the footer is set on the table again after the resize.
    container->resize(container->width(), int(titleItemH * m_gameCategoryViewModel->modelData.size()));
    tableView()->setTableFooterView(container);
}

void HomeController::showAnnouncements() {
    const auto &items = m_announcementsViewModel->modelData.items;
    QStringList contents;
    // All announcement contents run as one line, separated by single spaces.
    for (const auto &item : items)
        contents.append(item->content);
    HomeHeaderNotice *notice = headerView()->noticeView();
    notice->setItems(items);
    notice->setText(contents.join(u' '));
}

void HomeController::showBanners() {
    headerView()->setItems(m_bannerViewModel->modelData);
    headerView()->reload();
}

void HomeController::showRightItem(RightItem item) {
    // Setting the same item again is skipped, so the bar's item is rebuilt only when the login
    // state changes.
    if (item == m_rightItem)
        return;
    m_rightItem = item;
    if (item == RightItem::Notice) {
        navigationItem()->setRightBarButtonItem(imageItem(
            QStringLiteral("homeDetailNotice"), QStringLiteral("公告"), [this] { noticeItemClicked(); }));
        return;
    }
    // The pair reports which half was tapped: true for login, false for register.
    auto *pair = new HomeLoginRegisterItem;
    pair->setClicked([this](bool isLogin) { loginRegisterClicked(isLogin); });
    navigationItem()->setRightBarButtonItem(new kit::BarButtonItem(pair));
}

void HomeController::menuClicked() {
    present(new MenuController, true);
}

void HomeController::noticeItemClicked() {
    auto *notice = new NoticeController;
    notice->setSections(m_announcementsViewModel->modelData.sections);
    ScreenActions::push(this, notice);
}

void HomeController::loginRegisterClicked(bool isLogin) {
    if (isLogin)
        ScreenActions::pushLogin(this);
    else
        ScreenActions::pushNamed(this, QStringLiteral("RegisterController"));
}

// A second tap while the platform's games are on their way enters nothing more.
void HomeController::enterPlatform(qint64 id, const QString &gameType, const QString &title) {
    // Without a login the user is asked to log in and nothing loads.
    if (!ScreenActions::isLoggedIn())
        return ScreenActions::askForLogin();
    // The hold goes with the request, so the guard stays pressed until the request ends.
    m_platformGuard.press([this, id, gameType, title](SubmitGuard::Hold hold) {
        m_gamesViewModel->platform = {id, gameType};
        ScreenActions::runRequest(
            this, *m_gamesViewModel, QStringLiteral("请稍后..."),
            [this, id, title](const RequestOutcome &outcome) {
                // A failed request pushes nothing.
                if (outcome.isSuccess())
                    showPlatformGames(id, title);
            },
            std::move(hold));
    });
}

void HomeController::showPlatformGames(qint64 id, const QString &title) {
    const HomeGamesPlatformViewModel::PlatformGames &games = m_gamesViewModel->modelData;
    kit::ViewController *screen = nullptr;
    // A lobby platform opens its urlStr as one web page; any other gets the grid of its types.
    if (games.isLobby) {
        auto *page = new GameWebController;
        page->setUrlStr(games.urlStr);
        screen = page;
    } else {
        auto *grid = new GameController;
        grid->setCategories(games.categories);
        // Index 0 chooses the first game type of the list just set.
        grid->setPlatform({id, 0});
        screen = grid;
    }
    screen->setTitle(title);
    ScreenActions::push(this, screen);
}

void HomeController::bannerTapped(const HomeBannerModel &banner) {
    if (banner.link.isEmpty()) {
        // A banner without a link enters its game's platform only when isLobbby is set; otherwise
        // the tap does nothing.
        if (banner.game.isLobbby)
            enterPlatform(banner.game.platformId, banner.game.type, banner.title);
        return;
    }
    // A banner's address is server data: only a web page opens, as only a web page loads.
    if (!BaseWebController::isWebAddress(QUrl(banner.link, QUrl::StrictMode)))
        return;
    if (banner.target == selfTarget) {
        ScreenActions::openWebPage(this, banner.link);
    } else if (banner.target == blankTarget) {
        auto *page = new GameWebController;
        page->setUrlStr(banner.link);
        page->setTitle(banner.title);
        ScreenActions::push(this, page);
    }
}
