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

#include <QEvent>
#include <QPointer>

namespace {
struct Tab {
    kit::ViewController *root;
    QString imageName;
    QString title;
};

kit::ViewController *chatPageController() {
    auto *page = new FullScreenWebController;
    page->setUrlStr(chatPageURL());
    // The tab stays for the life of the app; its page need not while another tab is shown.
    page->setReleasesWebViewWhenHidden(true);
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
    // Built while the secret store may still be answering: the check waits for the stored login instead of
    // holding the build.
    UserAccount::whenLoadable([self = QPointer<TabBarController>(this)] {
        if (self)
            self->handleTokenCheck();
    });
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
        stacks.append(new NavigationController(tab.root));
    }
    setViewControllers(stacks);
    // The selected tab's root is built now; the others right after the first paint of the bar, so that the
    // first frame waits for one screen only.
    loadRootViews({selectedViewController()});
    tabBar()->installEventFilter(this);
    // A selection made before that paint (by the program) is the first frame's: build the rest with it.
    connect(this, &kit::TabBarController::selectedIndexChanged, this,
            &TabBarController::loadRemainingRootViews);
}

void TabBarController::loadRootViews(const QList<kit::ViewController *> &stacks) {
    for (kit::ViewController *stack : stacks) {
        kit::NavigationController *navigation = navigationOf(stack);
        if (kit::ViewController *root = navigation ? navigation->viewControllers().value(0) : nullptr)
            kit::ViewStyle::setBackgroundColor(root->view(), appBackgroundColor());
    }
}

void TabBarController::loadRemainingRootViews() {
    if (m_rootViewsLoaded)
        return;
    m_rootViewsLoaded = true;
    tabBar()->removeEventFilter(this);
    disconnect(this, &kit::TabBarController::selectedIndexChanged, this,
               &TabBarController::loadRemainingRootViews);
    loadRootViews(viewControllers());
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event) {
    // Queued behind the paint: the bar is on screen before the other roots are built, and a tap, which
    // comes through the same queue, finds them built.
    if (!m_rootViewsLoaded && event->type() == QEvent::Paint && watched == tabBar())
        QMetaObject::invokeMethod(this, &TabBarController::loadRemainingRootViews, Qt::QueuedConnection);
    return kit::TabBarController::eventFilter(watched, event);
}

bool TabBarController::shouldSelectViewController(kit::ViewController *controller) {
    loadRemainingRootViews();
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
