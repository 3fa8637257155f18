/*
 * Qt Test suite that drives a navigation stack inside a window and checks the order of screen
 * lifecycle callbacks, the bar's look and back button, a notification posted per push, bar flags
 * applied on appearing, and where keyboard focus lands after pushes, pops, bar item changes and
 * the removal of a sheet. Each test gets a fresh window from init, which cleanup releases.
 * RecordingScreen instances append their callbacks to m_log, and an observer registered once in
 * initTestCase counts the token-check notifications in m_tokenChecks. showStack shows a stack
 * rooted at screen "a", then clears both, so a test sees only what its own steps cause.
 */
#include "ShellFixture.h"
#include "app/model/AppNotifications.h"
#include "app/view/AppColors.h"
#include "app/view/BaseCollectionController.h"
#include "app/view/BaseTableController.h"
#include "app/view/NavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "support/KeyboardWalk.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QtTest>

using ShellFixture::RecordingScreen;

namespace {
// Appearing screen first, then the one that goes away: the order every container keeps.
QStringList swap(const QString &appearing, const QString &disappearing) {
    // The four callbacks of one transition, e.g. swap("b", "a") gives b:willAppear,
    // a:willDisappear, a:didDisappear, b:didAppear.
    return {appearing + QStringLiteral(":willAppear"), disappearing + QStringLiteral(":willDisappear"),
            disappearing + QStringLiteral(":didDisappear"), appearing + QStringLiteral(":didAppear")};
}

// A screen with a button of its own, in reading order after the bar.
kit::ViewController *screenWithButton(const QString &name) {
    auto *screen = new kit::ViewController;
    // The button is parented to the screen's view, so Qt deletes it with that view; its object
    // name lets tests find it with findChild.
    auto *button = new QPushButton(name, screen->view());
    button->setObjectName(name);
    button->setGeometry(20, 40, 200, 44);
    return screen;
}

// The first stop of the window's reading order, where the focus lands on a screen pushed from another's
// button.
QWidget *firstStop(kit::Window *window) {
    // Starting from nullptr, asks the focus order for the first tab stop inside the window's
    // current focus scope.
    return kit::focusorder::nextTabStop(window->focusScope(), nullptr, true);
}

// Sets the named associated bool to true and returns the same screen, so a flagged screen can be
// built inside a push call.
template <class Screen> Screen *withFlag(Screen *screen, const char *key) {
    screen->setAssociatedBool(key, true);
    return screen;
}
} // namespace

class TestShellNavigation : public QObject {
    Q_OBJECT
private:
    // Lifecycle entries appended by each RecordingScreen, in the order the callbacks run.
    QStringList m_log;
    // Recreated in init and reset in cleanup, so screens and controllers of one test do not reach
    // the next.
    std::unique_ptr<kit::Window> m_window;
    // Counts token-check notifications; showStack resets it, so counts start after the root is
    // shown.
    int m_tokenChecks = 0;
    // Serves only as the observer object for the registration made in initTestCase.
    QObject m_observer;

    NavigationController *showStack() {
        auto *navigation = new NavigationController(new RecordingScreen(QStringLiteral("a"), &m_log));
        m_window->setRootViewController(navigation);
        m_window->makeKeyAndVisible();
        // Clearing after makeKeyAndVisible drops the root's own didLoad and appear entries.
        m_log.clear();
        m_tokenChecks = 0;
        return navigation;
    }

private Q_SLOTS:
    void initTestCase() {
        ShellFixture::initProcess();
        // Registered once for the whole run and captures this, so the counter survives across
        // tests and only showStack resets it.
        kit::NotificationCenter::defaultCenter().addObserver(&m_observer, kTokenCheckNotification,
                                                             [this] { ++m_tokenChecks; });
    }
    void init() {
        m_log.clear();
        m_window = std::make_unique<kit::Window>();
    }
    void cleanup() { m_window.reset(); }

    void barLooksLikeTheApp() {
        NavigationController *navigation = showStack();
        kit::NavigationBar *bar = navigation->navigationBar();
        QCOMPARE(bar->barTintColor(), themeColor());
        QCOMPARE(bar->titleTextColor(), QColor(Qt::white));
        QVERIFY(bar->isShadowHidden());
    }

    void pushAndPopInOrder() {
        NavigationController *navigation = showStack();
        // Although animated, the push is compared right after the call, so the whole callback
        // sequence must be logged synchronously, led by the new screen's didLoad.
        navigation->pushViewController(new RecordingScreen(QStringLiteral("b"), &m_log), true);
        QCOMPARE(m_log,
                 QStringList{QStringLiteral("b:didLoad")} + swap(QStringLiteral("b"), QStringLiteral("a")));
        m_log.clear();
        // A QPointer is used because the popped screen is not deleted at once; QTRY_VERIFY spins
        // the event loop until it is gone.
        QPointer<kit::ViewController> popped = navigation->popViewControllerAnimated(true);
        QCOMPARE(m_log, swap(QStringLiteral("a"), QStringLiteral("b")));
        QTRY_VERIFY(popped.isNull());
    }

    void presentAndDismissInOrder() {
        NavigationController *navigation = showStack();
        auto *presented = new RecordingScreen(QStringLiteral("c"), &m_log);
        bool shown = false;
        // The completion must run before present returns, as the QVERIFY right after checks.
        navigation->topViewController()->present(presented, true, [&] { shown = true; });
        QVERIFY(shown);
        QCOMPARE(m_log,
                 QStringList{QStringLiteral("c:didLoad")} + swap(QStringLiteral("c"), QStringLiteral("a")));
        m_log.clear();
        bool dismissed = false;
        presented->dismiss(true, [&] { dismissed = true; });
        QVERIFY(dismissed);
        QCOMPARE(m_log, swap(QStringLiteral("a"), QStringLiteral("c")));
    }

    void pushedScreenGetsTheBackButtonAndHidesTheTabBar() {
        NavigationController *navigation = showStack();
        kit::ViewController *root = navigation->topViewController();
        // The root of a stack gets no back button and keeps the tab bar.
        QVERIFY(!root->navigationItem()->leftBarButtonItem());
        QVERIFY(!root->hidesBottomBarWhenPushed());

        auto *pushed = new RecordingScreen(QStringLiteral("b"), &m_log);
        navigation->pushViewController(pushed, false);
        kit::BarButtonItem *item = pushed->navigationItem()->leftBarButtonItem();
        QVERIFY(item && item->customView());
        QCOMPARE(item->customView()->objectName(), QStringLiteral("navigationBarBack"));
        // The bar's back button is a custom view of fixed size 70 by 30.
        QCOMPARE(item->customView()->size(), QSize(70, 30));
        QVERIFY(pushed->hidesBottomBarWhenPushed());

        auto *back = m_window->findChild<QAbstractButton *>(QStringLiteral("navigationBarBack"));
        QVERIFY(back && back->isVisible());
        // Clicking the back button pops the pushed screen, leaving only the root.
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(navigation->viewControllers().size(), 1);
    }

    void oneLoginAgeCheckPerPush() {
        NavigationController *navigation = showStack();
        navigation->pushViewController(new RecordingScreen(QStringLiteral("b"), &m_log), false);
        // One check per push onto a non-empty stack; the pop below posts none, so the count stays
        // at 2.
        QCOMPARE(m_tokenChecks, 1);
        navigation->pushViewController(new RecordingScreen(QStringLiteral("c"), &m_log), false);
        QCOMPARE(m_tokenChecks, 2);
        navigation->popViewControllerAnimated(false);
        QCOMPARE(m_tokenChecks, 2);

        // A default-constructed controller starts with an empty stack, so the next push becomes
        // its root: no check and no back button.
        auto *empty = new NavigationController;
        m_window->setRootViewController(empty);
        empty->pushViewController(new RecordingScreen(QStringLiteral("root"), &m_log), false);
        QCOMPARE(m_tokenChecks, 2); // the root of an empty stack is not checked
        QVERIFY(!empty->topViewController()->navigationItem()->leftBarButtonItem());
    }

    void barFlagsAppliedOnAppearing() {
        NavigationController *navigation = showStack();
        kit::NavigationBar *bar = navigation->navigationBar();
        QVERIFY(!navigation->isNavigationBarHidden());
        QVERIFY(!bar->isBackgroundImageEmpty());

        // isHiddenNavigationBar hides the bar when its screen appears.
        navigation->pushViewController(withFlag(new BaseViewController, "isHiddenNavigationBar"), false);
        QVERIFY(navigation->isNavigationBarHidden());
        // isClearNavigationBarColor shows the bar again but clears its background image.
        navigation->pushViewController(withFlag(new BaseTableController, "isClearNavigationBarColor"), false);
        QVERIFY(!navigation->isNavigationBarHidden());
        QVERIFY(bar->isBackgroundImageEmpty());

        navigation->popViewControllerAnimated(false);
        // Popping back to the hidden-bar screen hides the bar again, since flags are applied on
        // each appearance.
        QVERIFY(navigation->isNavigationBarHidden());
        QVERIFY(!bar->isBackgroundImageEmpty()); // the plain screen restores the bar's colour
        navigation->popToRootViewControllerAnimated(false);
        // The unflagged root shows the bar again.
        QVERIFY(!navigation->isNavigationBarHidden());
    }

    // The screen's own button and a bar button of its item open a screen alike: the focus on the pushed
    // screen's first stop, and back (返回 by keys) on the opener, the bar's new button for the same item.
    void openerTakesTheFocusBackByKeys_data() {
        QTest::addColumn<bool>("fromBar");
        QTest::newRow("screen's button") << false;
        QTest::newRow("bar button") << true;
    }
    void openerTakesTheFocusBackByKeys() {
        QFETCH(const bool, fromBar);
        kit::ViewController *root = screenWithButton(QStringLiteral("own"));
        auto *navigation = new kit::NavigationController(root);
        // Pushes a screen whose left item pops it; the same lambda serves the bar item and the own
        // button.
        const auto open = [navigation] {
            kit::ViewController *pushed = screenWithButton(QStringLiteral("pushed"));
            pushed->navigationItem()->setLeftBarButtonItem(new kit::BarButtonItem(
                QStringLiteral("返回"), [navigation] { navigation->popViewControllerAnimated(false); }));
            navigation->pushViewController(pushed, false);
        };
        auto *item = new kit::BarButtonItem(QStringLiteral("公告"), open);
        root->navigationItem()->setRightBarButtonItem(item);
        auto *own = root->view()->findChild<QPushButton *>(QStringLiteral("own"));
        // Passing root as context ties the connection's lifetime to the root controller.
        connect(own, &QPushButton::clicked, root, open);
        m_window->setRootViewController(navigation);
        m_window->makeKeyAndVisible();
        kit::NavigationBar *bar = navigation->navigationBar();
        // In the bar case any button mapped to item counts, because the bar may rebuild its
        // buttons; in the other case only the own button itself counts.
        const auto onOpener = [&] {
            QWidget *focused = QApplication::focusWidget();
            return fromBar ? focused && kit::NavigationBar::itemOf(focused) == item : focused == own;
        };
        // Two rounds show that the return of focus works again after a first round has rebuilt the
        // bar's buttons.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(KeyboardWalk::tabUntil(own, onOpener));
            QPointer<QWidget> opener = QApplication::focusWidget();
            // Space activates the focused opener, which pushes the second screen.
            KeyboardWalk::press(Qt::Key_Space);
            QCOMPARE(navigation->viewControllers().size(), 2);
            // Focus may only arrive after the event loop runs, hence the QTRY form before the
            // exact comparisons.
            QTRY_VERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget(), firstStop(m_window.get()));
            QVERIFY(bar->isAncestorOf(QApplication::focusWidget()));
            QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("返回"));
            // Space on the back button pops through its item's callback.
            KeyboardWalk::press(Qt::Key_Space);
            QCOMPARE(navigation->viewControllers().size(), 1);
            QTRY_VERIFY(onOpener());
            // The bar's opener widget was deleted and replaced, while the screen's own button
            // survives.
            QCOMPARE(opener.isNull(), fromBar); // the bar made a new button for its item
            QVERIFY(QApplication::focusWidget()->isVisible());
        }
    }

    // The bar makes its buttons anew when its screen's item changes: the focus on one stays with its bar
    // item, or, when the item left the bar, goes to the first stop.
    void barButtonKeepsTheFocusAcrossItsItemsChange_data() {
        QTest::addColumn<bool>("itemReplaced");
        QTest::newRow("title changed") << false;
        QTest::newRow("item replaced") << true;
    }
    void barButtonKeepsTheFocusAcrossItsItemsChange() {
        QFETCH(const bool, itemReplaced);
        kit::ViewController *root = screenWithButton(QStringLiteral("own"));
        int pressed = 0;
        auto *item = new kit::BarButtonItem(QStringLiteral("公告"), [&pressed] { ++pressed; });
        root->navigationItem()->setRightBarButtonItem(item);
        // The first stop, which the focus must not fall to while its item stays.
        root->navigationItem()->setLeftBarButtonItem(new kit::BarButtonItem(QStringLiteral("菜单"), [] {}));
        m_window->setRootViewController(new kit::NavigationController(root));
        m_window->makeKeyAndVisible();
        auto *own = root->view()->findChild<QPushButton *>(QStringLiteral("own"));
        // Moves focus until it rests on a bar button built for item.
        QVERIFY(KeyboardWalk::tabUntil(
            own, [item] { return kit::NavigationBar::itemOf(QApplication::focusWidget()) == item; }));
        QPointer<QWidget> before = QApplication::focusWidget();
        if (itemReplaced)
            root->navigationItem()->setRightBarButtonItem(
                new kit::BarButtonItem(QStringLiteral("客服"), [] {}));
        else
            root->setTitle(QStringLiteral("首页"));
        // Both a title change and a replaced item must destroy the focused button, so before is
        // null in both rows.
        QVERIFY(before.isNull());
        QTRY_VERIFY(QApplication::focusWidget());
        if (itemReplaced) {
            // With its item gone the focus falls to the first stop, the left item's button, whose
            // accessible name is its title.
            QCOMPARE(QApplication::focusWidget(), firstStop(m_window.get()));
            QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("菜单"));
            return;
        }
        // The rebuilt button belongs to the same item, and Space calls its callback exactly once.
        QCOMPARE(kit::NavigationBar::itemOf(QApplication::focusWidget()), item);
        KeyboardWalk::press(Qt::Key_Space);
        QCOMPARE(pressed, 1);
    }

    // A screen that leaves the stack while it shows a full-screen sheet takes the sheet with it: the screens
    // under it show again and the keys reach a stop.
    void screenLeavingOverItsSheetLeavesTheWindowFocusable_data() {
        // The values 0, 1 and 2 select pop, pop to root, and replacement of the whole stack.
        QTest::addColumn<int>("leave");
        QTest::newRow("pop") << 0;
        QTest::newRow("pop to root") << 1;
        QTest::newRow("replaced") << 2;
    }
    void screenLeavingOverItsSheetLeavesTheWindowFocusable() {
        QFETCH(const int, leave);
        kit::ViewController *root = screenWithButton(QStringLiteral("own"));
        NavigationController *navigation = new NavigationController(root);
        m_window->setRootViewController(navigation);
        m_window->makeKeyAndVisible();
        // The window must be active for the focus checks below.
        QVERIFY(KeyboardWalk::activate(m_window.get()));
        kit::ViewController *pushed = screenWithButton(QStringLiteral("pushed"));
        navigation->pushViewController(pushed, false);
        auto *sheet = screenWithButton(QStringLiteral("sheetButton"));
        // Watches the sheet so the test can wait for its deletion.
        QPointer<kit::ViewController> sheetGuard = sheet;
        pushed->present(sheet, false);
        // A full-screen sheet hides the navigation view beneath it.
        QVERIFY(!navigation->view()->isVisible());
        QTRY_VERIFY(KeyboardWalk::holdsFocus(sheet->view()));
        if (leave == 0)
            navigation->popViewControllerAnimated(false);
        else if (leave == 1)
            navigation->popToRootViewControllerAnimated(false);
        else
            navigation->setViewControllers({root, screenWithButton(QStringLiteral("other"))});
        QTRY_VERIFY(sheetGuard.isNull());
        QVERIFY(navigation->view()->isVisible());
        // With the sheet gone, the focus scope must be the window itself again.
        QCOMPARE(m_window->focusScope(), m_window.get());
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
        // One Tab press must land on a visible widget that takes Tab, inside the navigation view.
        KeyboardWalk::press(Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && focused->isVisible() && kit::focusorder::takesTab(focused));
        QVERIFY(navigation->view()->isAncestorOf(focused));
    }

    void collectionScreensLeaveTheBarAlone() {
        NavigationController *navigation = showStack();
        // A collection screen carries both bar flags, yet neither is applied when it appears.
        auto *collection = withFlag(new BaseCollectionController, "isHiddenNavigationBar");
        collection->setAssociatedBool("isClearNavigationBarColor", true);
        navigation->pushViewController(collection, false);
        QVERIFY(!navigation->isNavigationBarHidden());
        QVERIFY(!navigation->navigationBar()->isBackgroundImageEmpty());
    }
};

QTEST_MAIN(TestShellNavigation)
#include "tst_ShellNavigation.moc"
