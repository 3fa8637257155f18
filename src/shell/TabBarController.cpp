#include "TabBarController.h"

#include "app/model/AppNotifications.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "app/view/AppColors.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/NavigationController.h"
#include "app/view/ScreenExtension.h"
#include "funds/view/DepositController.h"
#include "home/view/DiscountsController.h"
#include "home/view/HomeController.h"
#include "member/view/LoginController.h"
#include "member/view/MineController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Images.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewStyle.h"

namespace {
struct Tab {
    kit::ViewController *root;
    QString imageName;
    QString title;
};

kit::ViewController *chatPageController() {
    auto *page = new FullScreenWebController;
    page->setUrlStr(chatPageURL());
    return page;
}

kit::NavigationController *navigationOf(kit::ViewController *controller) {
    return qobject_cast<kit::NavigationController *>(controller);
}
} // namespace

TabBarController::TabBarController(QObject *parent) : kit::TabBarController(parent) {}

TabBarController::~TabBarController() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void TabBarController::viewDidLoad() {
    kit::TabBarController::viewDidLoad();
    tabBar()->setBarTintColor(Theme::white());
    tabBar()->setTintColor(themeColor());
    tabBar()->setTranslucent(false);
    addTabs();

    kit::NotificationCenter &center = kit::NotificationCenter::defaultCenter();
    center.addObserver(this, kUserLoginNotification, [this] { handleUserLogin(); });
    center.addObserver(this, kTokenCheckNotification, [this] { handleTokenCheck(); });
    center.addObserver(this, kPresentImagePickerNotification, [this] { handlePresentImagePicker(); });
    handleTokenCheck();
}

void TabBarController::addTabs() {
    const QList<Tab> tabs = {
        {new HomeController, QStringLiteral("tabBarHome"), QStringLiteral("首页")},
        {new DiscountsController, QStringLiteral("tabBarDiscounts"), QStringLiteral("优惠")},
        {new DepositController, QStringLiteral("tabBarDeposit"), QStringLiteral("存款")},
        {chatPageController(), QStringLiteral("tabBarService"), QStringLiteral("客服")},
        {new MineController, QStringLiteral("tabBarMine"), QStringLiteral("我的")},
    };
    QList<kit::ViewController *> stacks;
    for (const Tab &tab : tabs) {
        kit::TabBarItem *item = tab.root->tabBarItem();
        item->setImage(kit::Images::icon(tab.imageName));
        item->setSelectedImage(kit::Images::icon(tab.imageName + QStringLiteral("Selected")));
        item->setTitle(tab.title);
        // Loads every root screen's view now, before any tab is shown.
        kit::ViewStyle::setBackgroundColor(tab.root->view(), appBackgroundColor());
        stacks.append(new NavigationController(tab.root));
    }
    setViewControllers(stacks);
}

bool TabBarController::shouldSelectViewController(kit::ViewController *controller) {
    handleTokenCheck();
    kit::NavigationController *navigation = navigationOf(controller);
    if (navigation && qobject_cast<DepositController *>(navigation->topViewController()) &&
        !UserAccount::load()) {
        handleUserLogin();
        return false;
    }
    return true;
}

void TabBarController::handleUserLogin() {
    kit::NavigationController *navigation = navigationOf(selectedViewController());
    if (!navigation || qobject_cast<LoginController *>(navigation->topViewController()))
        return;
    navigation->pushViewController(new LoginController, true);
}

void TabBarController::handleTokenCheck() {
    UserAccount::expireIfOld(UserAccount::currentTime());
}

void TabBarController::handlePresentImagePicker() {
    kit::NavigationController *navigation = navigationOf(selectedViewController());
    if (kit::ViewController *top = navigation ? navigation->topViewController() : nullptr)
        presentImagePicker(top, [](const QUrl &) {});
}
