/*
 * Tests the shell's tab bar controller as the root of a visible key window. It covers the five tab
 * stacks with their roots and colours, when each root's view is built relative to the bar's first
 * paint, and the chat tab dropping its web view while hidden. It also covers the deposit tab's
 * login gate by tap, keys and accessibility press, expiry of an old login, the login and
 * image-picker notifications, and the deposit list's first refresh. Each case gets a fresh window
 * and controller from init, with no stored account and the clock pinned 60 past loginTime; cleanup
 * destroys the window and unpins the clock.
 */
#include "ShellFixture.h"
#include "app/model/AppNotifications.h"
#include "app/network/AppAddresses.h"
#include "app/view/AppColors.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/NavigationController.h"
#include "funds/view/DepositController.h"
#include "home/view/DiscountsController.h"
#include "home/view/HomeController.h"
#include "member/view/LoginController.h"
#include "member/view/MineController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/FocusMark.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewStyle.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "shell/TabBarController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QtTest>

using ShellFixture::loginTime;

// Notes how many tab roots were built when the bar was first painted.
class FirstPaintWatch : public QObject {
public:
    // Installs itself as an event filter on the bar, so it sees the bar's events before the bar
    // handles them.
    FirstPaintWatch(QWidget *bar, std::function<int()> loaded) : m_loaded(std::move(loaded)) {
        bar->installEventFilter(this);
    }
    // Stays -1 until the first paint is seen, then keeps the count of loaded roots taken at that
    // paint; later paints do not change it.
    int loadedAtThePaint = -1;

protected:
    // Only the first Paint event is recorded, and returning false lets the bar paint as usual.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && loadedAtThePaint < 0)
            loadedAtThePaint = m_loaded();
        return false;
    }

private:
    std::function<int()> m_loaded;
};

class TestTabBarController : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<kit::Window> m_window;
    TabBarController *m_tabs = nullptr;

    // value() gives nullptr for an index outside the five tabs, and qobject_cast gives nullptr
    // when the tab is not a kit::NavigationController.
    kit::NavigationController *stack(int index) const {
        return qobject_cast<kit::NavigationController *>(m_tabs->viewControllers().value(index));
    }
    // Clicks the real button, so the controller's own selection handling, including its login
    // gate, runs as it would for a finger.
    void tapTab(int index) { QTest::mouseClick(m_tabs->tabBar()->button(index), Qt::LeftButton); }
    // What a screen reader finds for tab `index`.
    QAccessibleInterface *accessibleTab(int index) const {
        return QAccessible::queryAccessibleInterface(m_tabs->tabBar()->button(index));
    }
    // Requires that the tab offers exactly one accessible action, press, and then invokes it; a
    // failed QVERIFY returns from this helper only, though the case is still marked failed.
    void pressTab(int index) {
        QAccessibleActionInterface *actions = accessibleTab(index)->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    // Tells whether an account is still stored, which is how the login-age cases see that an
    // expired login was removed.
    static bool accountStored() { return UserAccount::load().has_value(); }

private Q_SLOTS:
    void initTestCase() { ShellFixture::initProcess(); }
    // The account is removed and the clock pinned before the controller is built, so the
    // controller sees the clean state when it loads; loginAgeWhenTheTabBarLoads shows that loading
    // checks the login's age.
    void init() {
        UserAccount::remove();
        ShellFixture::pinClock(loginTime + 60);
        m_window = std::make_unique<kit::Window>();
        m_window->makeKeyAndVisible();
        m_tabs = new TabBarController;
        m_window->setRootViewController(m_tabs);
    }
    // Resetting the window tears down the controller set as its root, and only then is the clock
    // unpinned.
    void cleanup() {
        m_window.reset();
        UserAccount::setClockForTesting({});
    }

    // Each stack must be the app's own NavigationController subclass, and each root carries its
    // tab's title and a non-null image, in this order.
    void fiveTabsInOrder() {
        const QStringList titles = {QStringLiteral("首页"), QStringLiteral("优惠"), QStringLiteral("存款"),
                                    QStringLiteral("客服"), QStringLiteral("我的")};
        QCOMPARE(m_tabs->viewControllers().size(), 5);
        for (int i = 0; i < titles.size(); ++i) {
            kit::NavigationController *navigation = stack(i);
            QVERIFY(qobject_cast<NavigationController *>(navigation));
            kit::ViewController *root = navigation->topViewController();
            QCOMPARE(root->tabBarItem()->title(), titles.at(i));
            QVERIFY(!root->tabBarItem()->image().isNull());
        }
        QVERIFY(qobject_cast<HomeController *>(stack(0)->topViewController()));
        QVERIFY(qobject_cast<DiscountsController *>(stack(1)->topViewController()));
        QVERIFY(qobject_cast<DepositController *>(stack(2)->topViewController()));
        auto *chat = qobject_cast<FullScreenWebController *>(stack(3)->topViewController());
        QVERIFY(chat);
        // The chat tab is a full-screen web screen pointed at the chat page address.
        QCOMPARE(chat->urlStr(), chatPageURL());
        QVERIFY(qobject_cast<MineController *>(stack(4)->topViewController()));
        QCOMPARE(m_tabs->tabBar()->tintColor(), themeColor());
        QCOMPARE(m_tabs->tabBar()->barTintColor(), QColor(Qt::white));
        // The bar starts on the home tab and is shown.
        QCOMPARE(m_tabs->selectedIndex(), 0);
        QVERIFY(!m_tabs->isTabBarHidden());
    }

    // Counts how many of the five roots have built their views, from 0 to 5; it relies on every
    // tab being a navigation stack.
    int rootsLoaded() const {
        int loaded = 0;
        for (int i = 0; i < 5; ++i)
            loaded += stack(i)->topViewController()->isViewLoaded() ? 1 : 0;
        return loaded;
    }

    // The first frame waits for the selected tab's root only; the others are built right after the bar is
    // first painted, or at once when a tab is tapped before that.
    void rootsBuiltAfterTheFirstPaint_data() {
        // -1 means no tap; otherwise the index of the tab tapped before the bar has painted.
        QTest::addColumn<int>("tappedBeforeThePaint");
        QTest::newRow("no tap") << -1;
        QTest::newRow("a tap on the service tab") << 3;
    }
    // Right after init only the selected home root is built.
    void rootsBuiltAfterTheFirstPaint() {
        QFETCH(int, tappedBeforeThePaint);
        QCOMPARE(rootsLoaded(), 1);
        QVERIFY(stack(0)->topViewController()->isViewLoaded());
        if (tappedBeforeThePaint >= 0) {
            // A tap before the first paint builds the remaining roots at once, which is why the
            // count is checked without waiting.
            tapTab(tappedBeforeThePaint);
            QCOMPARE(m_tabs->selectedIndex(), tappedBeforeThePaint);
            QCOMPARE(rootsLoaded(), 5);
        } else {
            // The watch is installed before the event loop runs, so it sees the bar's very first
            // paint; QTRY_VERIFY spins the loop until that paint happens.
            FirstPaintWatch watch(m_tabs->tabBar(), [this] { return rootsLoaded(); });
            QTRY_VERIFY(watch.loadedAtThePaint >= 0);
            // At the first paint only the home root exists; the other four follow afterwards.
            QCOMPARE(watch.loadedAtThePaint, 1);
            QTRY_COMPARE(rootsLoaded(), 5);
        }
        for (int i = 0; i < 5; ++i) // a shown screen may paint its own background
            if (i != m_tabs->selectedIndex())
                QCOMPARE(kit::ViewStyle::backgroundColor(stack(i)->topViewController()->view()),
                         appBackgroundColor());
    }

    // The chat tab stays for the life of the app, its page only while it is shown: leaving the tab deletes
    // the web view, and coming back makes and loads a new one.
    void chatPageLetGoWhileAnotherTabIsShown() {
        // The chat root is taken before its first visit; the same controller lives on across every
        // visit below.
        auto *chat = qobject_cast<FullScreenWebController *>(stack(3)->topViewController());
        tapTab(3);
        QVERIFY(chat->hasWebView());
        // A QPointer becomes null once the web view object is destroyed, which lets the test see
        // the deletion.
        const QPointer<kit::WebView> page = chat->webView();
        QVERIFY(page->isVisible());

        // Leaving the tab drops the web view at once, but the object may be deleted later, so the
        // null check waits.
        tapTab(0);
        QVERIFY(!chat->hasWebView());
        QTRY_VERIFY(page.isNull());

        tapTab(3);
        QVERIFY(chat->hasWebView());
        QVERIFY(chat->webView()->isVisible());
    }

    // Logged out, a tap leaves home selected and pushes the login on home; logged in, deposit
    // opens; logged out with a screen already pushed on the deposit stack, deposit opens without a
    // login.
    void depositTab_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("screenOnTop");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("loginPushed");
        QTest::newRow("logged out") << false << false << 0 << true;
        QTest::newRow("logged in") << true << false << 2 << false;
        QTest::newRow("logged out, screen on top of deposit") << false << true << 2 << false;
    }
    void depositTab() {
        QFETCH(bool, loggedIn);
        QFETCH(bool, screenOnTop);
        if (loggedIn)
            ShellFixture::logIn();
        // Puts a second screen on the deposit stack without animation, so its root is no longer on
        // top.
        if (screenOnTop)
            stack(2)->pushViewController(new BaseViewController, false);
        tapTab(2);
        QTEST(m_tabs->selectedIndex(), "selected");
        // The login is pushed on the home stack because home is still the selected tab when the
        // tap is refused.
        const bool loginOnHome = qobject_cast<LoginController *>(stack(0)->topViewController());
        QTEST(loginOnHome, "loginPushed");
    }

    // With keys alone, from 首页: Tab passes the bar's 菜单 before the page and reaches the tab bar after
    // it; the arrows walk to 存款 and Return opens it as a tap does, asking for the login first when logged
    // out. The focus mark is on each stop.
    void depositTabByKeys_data() {
        // Logged out, Return leaves home selected and pushes the login there; logged in, it opens
        // deposit.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("loginPushed");
        QTest::newRow("logged out") << false << 0 << true;
        QTest::newRow("logged in") << true << 2 << false;
    }
    void depositTabByKeys() {
        QFETCH(bool, loggedIn);
        if (loggedIn)
            ShellFixture::logIn();
        // Key focus needs an active window, so the test waits for one before pressing keys.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        kit::TabBar *bar = m_tabs->tabBar();
        QStringList walked;
        // Wherever the window put the focus first, a round of Tab goes from 菜单 at the top to the tabs.
        const auto reachedTheTabs = [&] {
            return walked.contains(QStringLiteral("菜单")) && QApplication::focusWidget() == bar->button(0);
        };
        // At most 60 Tab presses; each must leave a focused widget that carries the shared focus
        // mark, and its accessible name is recorded.
        for (int i = 0; i < 60 && !reachedTheTabs(); ++i) {
            QWidget *focused = QApplication::focusWidget();
            // Before anything has focus, the key goes to the window itself.
            QTest::keyClick(focused ? focused : m_window.get(), Qt::Key_Tab);
            focused = QApplication::focusWidget();
            QVERIFY(focused);
            QCOMPARE(kit::FocusMark::shared()->markedWidget(), focused);
            walked << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
        }
        // On failure the message lists every name walked, in order.
        QVERIFY2(reachedTheTabs(), qPrintable(walked.join(u',')));
        // Only the round from the first 菜单 onward is checked, since focus may have started
        // anywhere.
        const QStringList round = walked.mid(walked.indexOf(QStringLiteral("菜单")));
        QCOMPARE(round.count(QStringLiteral("首页")), 1); // one stop for the whole bar
        // The bar is the last stop and is entered on the home tab.
        QCOMPARE(round.last(), QStringLiteral("首页"));
        // The arrows move focus along the bar without selecting anything, as the unchanged
        // selectedIndex shows.
        QTest::keyClick(bar->button(0), Qt::Key_Right);
        QTest::keyClick(bar->button(1), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), bar->button(2));
        QCOMPARE(m_tabs->selectedIndex(), 0);
        // Return on a focused tab acts as a tap, so the login gate applies.
        QTest::keyClick(bar->button(2), Qt::Key_Return);
        QTEST(m_tabs->selectedIndex(), "selected");
        const bool loginOnHome = qobject_cast<LoginController *>(stack(0)->topViewController());
        QTEST(loginOnHome, "loginPushed");
    }

    // A screen-reader user changes tabs with each tab's press action, as a tap would.
    void tabsArePageTabsThatPressSelects() {
        // Logged in first, so that pressing deposit opens it instead of asking for the login.
        ShellFixture::logIn();
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_tabs->tabBar());
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QCOMPARE(bar->childCount(), 5);
        // Walking from the last tab to the first means every press changes the selection.
        for (int index : {4, 3, 2, 1, 0}) {
            QAccessibleInterface *tab = accessibleTab(index);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            // Each accessible tab is named by its button's text.
            QCOMPARE(tab->text(QAccessible::Name), m_tabs->tabBar()->button(index)->text());
            pressTab(index);
            QCOMPARE(m_tabs->selectedIndex(), index);
            // Exactly one tab reports selected, and it is the one just pressed.
            for (int other = 0; other < 5; ++other)
                QCOMPARE(accessibleTab(other)->state().selected, other == index);
        }
    }

    // Logged out, pressing deposit from the discounts tab leaves discounts selected and pushes the
    // login on that tab's stack, not on home's. The accessible selected state follows the real
    // selection.
    void pressingTheDepositTabLoggedOutAsksForTheLogin() {
        pressTab(1);
        pressTab(2);
        QCOMPARE(m_tabs->selectedIndex(), 1);
        QVERIFY(qobject_cast<LoginController *>(stack(1)->topViewController()));
        QVERIFY(accessibleTab(1)->state().selected);
        QVERIFY(!accessibleTab(2)->state().selected);
    }

    void loginAgeOnTabTap_data() {
        // 7199 past the login keeps the account and opens deposit; 7200 is too old.
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("opens");
        QTest::newRow("T+7199") << qint64(7199) << true;
        QTest::newRow("T+7200") << qint64(7200) << false;
    }
    // The clock is pinned after the login, so the login's age is exactly the row's value.
    void loginAgeOnTabTap() {
        QFETCH(qint64, age);
        QFETCH(bool, opens);
        ShellFixture::logIn(loginTime);
        ShellFixture::pinClock(loginTime + age);
        tapTab(2);
        // An expired login is removed by the tap itself; the tap then stays on home and pushes the
        // login there.
        QCOMPARE(accountStored(), opens);
        QCOMPARE(m_tabs->selectedIndex(), opens ? 2 : 0);
        QCOMPARE(bool(qobject_cast<LoginController *>(stack(0)->topViewController())), !opens);
    }

    void loginAgeOnOtherTabsAndPushes() {
        ShellFixture::logIn(loginTime);
        ShellFixture::pinClock(loginTime + 7200);
        tapTab(1);
        QCOMPARE(m_tabs->selectedIndex(), 1); // other tabs always open; the old login is gone all the same
        QVERIFY(!accountStored());

        // The login is saved again while the clock is still 7200 past it, so pushing a screen on
        // any stack also removes it.
        ShellFixture::logIn(loginTime);
        stack(1)->pushViewController(new BaseViewController, false);
        QVERIFY(!accountStored());
    }

    void loginAgeWhenTheTabBarLoads() {
        // The shared controller is taken off the window first, so that only the new controller
        // below handles the load.
        m_window->setRootViewController(nullptr);
        ShellFixture::logIn(loginTime);
        ShellFixture::pinClock(loginTime + 7200);
        auto *tabs = new TabBarController;
        // Loading the view alone, with no tap or push, removes the expired account.
        tabs->loadViewIfNeeded();
        QVERIFY(!accountStored());
        // This controller was never given to a window, so the test deletes it itself.
        delete tabs;
    }

    // With a screen already pushed on home, two login notifications leave one login on top: root,
    // pushed screen, login. The tab bar is hidden and the login has its own left button.
    void loginEndedTwicePushesOneLoginScreen() {
        stack(0)->pushViewController(new BaseViewController, false);
        kit::NotificationCenter::defaultCenter().post(kUserLoginNotification);
        kit::NotificationCenter::defaultCenter().post(kUserLoginNotification);
        const QList<kit::ViewController *> screens = stack(0)->viewControllers();
        QCOMPARE(screens.size(), 3);
        QVERIFY(qobject_cast<LoginController *>(screens.last()));
        QVERIFY(m_tabs->isTabBarHidden());
        QVERIFY(screens.last()->navigationItem()->leftBarButtonItem()); // the custom back button
    }

    // With the discounts tab selected, the image-picker notification presents an action sheet from
    // that tab's top screen, with take photo, choose from album and cancel in that order.
    void imagePickerSheetOverTheSelectedTab() {
        tapTab(1);
        kit::NotificationCenter::defaultCenter().post(kPresentImagePickerNotification);
        auto *sheet =
            qobject_cast<kit::AlertController *>(stack(1)->topViewController()->presentedViewController());
        QVERIFY(sheet);
        QCOMPARE(sheet->preferredStyle(), kit::AlertController::Style::ActionSheet);
        QStringList titles;
        for (const kit::AlertAction &action : sheet->actions())
            titles << action.title;
        QCOMPARE(titles,
                 QStringList({QStringLiteral("拍照"), QStringLiteral("从相册选择"), QStringLiteral("取消")}));
    }

    // The deposit root exists from start-up, yet its refresh header changes no state in the first
    // 50 ms.
    void depositLoadsWhenFirstShownNotAtStartUp() {
        auto *deposit = qobject_cast<DepositController *>(stack(2)->topViewController());
        kit::RefreshHeader *header = deposit->tableView()->refreshHeader();
        QVERIFY(header);
        QSignalSpy states(header, &kit::RefreshHeader::stateChanged);
        QTest::qWait(50);
        QCOMPARE(states.count(), 0);

        // After a login and a tap on the tab, the first refresh starts and then settles back to
        // Idle; QSignalSpy stores each emission's arguments as a list, hence the one-element
        // QVariantList.
        ShellFixture::logIn(loginTime);
        tapTab(2);
        QTRY_VERIFY(
            states.contains(QVariantList{QVariant::fromValue(kit::RefreshHeader::State::Refreshing)}));
        QTRY_COMPARE(header->state(), kit::RefreshHeader::State::Idle);
    }
};

QTEST_MAIN(TestTabBarController)
#include "tst_TabBarController.moc"
