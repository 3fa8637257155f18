/*
 * Qt Test suite that checks the order of appearance callbacks across navigation stacks, modal
 * presentation and tab switching, and checks some tab bar layout. Each Screen writes its callbacks
 * into one shared QStringList owned by the test object. Before each test the fixture clears that
 * log and builds a fresh Window. The helpers install a stack or tabs, show the window and clear
 * the log again, so each test compares only the callbacks its own actions cause.
 */
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {
// Writes every appearance callback as "name:callback" into a shared log.
class Screen : public ViewController {
public:
    Screen(const QString &name, QStringList *log) : m_name(name), m_log(log) {}
    void viewWillAppear(bool) override { m_log->append(m_name + u":willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + u":didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + u":willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + u":didDisappear"); }

private:
    QString m_name;
    // Not owned: it points at the test's m_log, which is declared before m_window and so outlives
    // the window and every screen inside it.
    QStringList *m_log;
};

// The order every container keeps: appearing will, disappearing will, disappearing did, appearing did.
QStringList swap(const QString &appearing, const QString &disappearing) {
    // For example, swap("b", "a") gives b:willAppear, a:willDisappear, a:didDisappear,
    // b:didAppear, which is the log expected when pushing b over a.
    return {appearing + u":willAppear", disappearing + u":willDisappear", disappearing + u":didDisappear",
            appearing + u":didAppear"};
}
} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With animations off, pushes and presentations finish inside the call, so tests can compare
    // the log right after it.
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        m_log.clear();
        // A new window per test means no controller or visibility state carries over between
        // tests.
        m_window = std::make_unique<Window>();
    }
    void cleanup() { m_window.reset(); }

    void rootAppearsWhenWindowShows() {
        // The window is shown before the root is set, so the root's callbacks come from installing
        // it on a visible window; showStack uses the opposite order.
        m_window->makeKeyAndVisible();
        m_window->setRootViewController(new NavigationController(new Screen(u"a"_s, &m_log)));
        QCOMPARE(m_log, QStringList({u"a:willAppear"_s, u"a:didAppear"_s}));
    }

    void pushAndPop() {
        auto *nav = showStack();
        nav->pushViewController(new Screen(u"b"_s, &m_log), true);
        QCOMPARE(m_log, swap(u"b"_s, u"a"_s));
        m_log.clear();
        // A QPointer is used because the popped screen is deleted afterwards; QTRY_VERIFY keeps
        // the event loop running until that deletion happens.
        QPointer<ViewController> popped = nav->popViewControllerAnimated(true);
        QCOMPARE(m_log, swap(u"a"_s, u"b"_s));
        QCOMPARE(nav->viewControllers().size(), 1);
        QTRY_VERIFY(popped.isNull()); // popped screens are deleted
    }

    void animatedPushEndsWhenTheSlideEnds() {
        auto *nav = showStack();
        Animations::setEnabled(true);
        auto *b = new Screen(u"b"_s, &m_log);
        nav->pushViewController(b, true);
        // With animations on, only the two "will" callbacks fire during the push; the "did" pair
        // waits until the slide finishes.
        QCOMPARE(m_log, swap(u"b"_s, u"a"_s).mid(0, 2));
        QTRY_COMPARE(m_log, swap(u"b"_s, u"a"_s));
        // When the slide ends, the pushed view rests at this offset.
        QCOMPARE(b->view()->pos(), QPoint(0, 88));
        Animations::setEnabled(false);
    }

    void pushedScreenFillsTheStack() {
        auto *nav = showStack();
        auto *b = new Screen(u"b"_s, &m_log);
        nav->pushViewController(b, false);
        QCOMPARE(nav->topViewController(), b);
        QCOMPARE(b->navigationController(), nav);
        QVERIFY(b->view()->isVisible());
        QVERIFY(!nav->viewControllers().first()->view()->isVisible());
    }

    void presentFullScreenAndDismiss() {
        auto *nav = showStack();
        auto *c = new Screen(u"c"_s, &m_log);
        bool presented = false;
        // The completion must already have run when present returns, because animations are off.
        nav->topViewController()->present(c, true, [&] { presented = true; });
        QVERIFY(presented);
        QCOMPARE(m_log, swap(u"c"_s, u"a"_s));
        QCOMPARE(c->presentingViewController(), nav->topViewController());
        m_log.clear();
        bool dismissed = false;
        c->dismiss(true, [&] { dismissed = true; });
        QVERIFY(dismissed);
        QCOMPARE(m_log, swap(u"a"_s, u"c"_s));
        QVERIFY(!nav->topViewController()->presentedViewController());
    }

    void presentOverCurrentContextKeepsThePresenter() {
        auto *nav = showStack();
        auto *c = new Screen(u"c"_s, &m_log);
        // OverCurrentContext leaves the presenter on screen, so only c logs callbacks and the
        // presenter's view stays visible.
        c->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
        nav->topViewController()->present(c, false);
        QCOMPARE(m_log, QStringList({u"c:willAppear"_s, u"c:didAppear"_s}));
        QVERIFY(nav->topViewController()->view()->isVisible());
    }

    void tabSwitch() {
        auto *tabs = showTabs();
        tabs->tabBar()->button(1)->click();
        QCOMPARE(tabs->selectedIndex(), 1);
        QCOMPARE(m_log, swap(u"t1"_s, u"t0"_s));
    }

    void tabBarHidesUnderPushedScreenThatAsks() {
        auto *tabs = showTabs();
        auto *nav = qobject_cast<NavigationController *>(tabs->selectedViewController());
        TabBar *bar = tabs->tabBar();
        QVERIFY(bar->isVisible());
        nav->pushViewController(new Screen(u"plain"_s, &m_log), false);
        QVERIFY(bar->isVisible());
        auto *hiding = new Screen(u"hiding"_s, &m_log);
        hiding->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(hiding, false);
        QVERIFY(!bar->isVisible());
        // QRect::bottom is inclusive, so height - 1 means the hiding screen reaches the bottom
        // edge of the tab controller's view.
        QCOMPARE(hiding->view()->geometry().bottom(), tabs->view()->height() - 1);
        // Popping back to the root restores the bar.
        nav->popToRootViewControllerAnimated(false);
        QVERIFY(bar->isVisible());
    }

    void refusedTabKeepsTheSelection() {
        auto *tabs = new RefusingTabs;
        fillTabs(tabs);
        m_window->setRootViewController(tabs);
        m_window->makeKeyAndVisible();
        m_log.clear();
        tabs->tabBar()->button(1)->click();
        QCOMPARE(tabs->selectedIndex(), 0);
        QVERIFY(tabs->tabBar()->button(0)->isChecked());
        QVERIFY(!tabs->tabBar()->button(1)->isChecked());
        // A refused selection changes neither the index nor the checked button, and it fires no
        // callbacks.
        QVERIFY(m_log.isEmpty());
        tabs->tabBar()->button(0)->click(); // re-tapping the selected tab asks too
        // The "0" entry shows that re-tapping the selected tab is still passed through
        // shouldSelectViewController.
        QCOMPARE(tabs->asked, QStringList({u"1"_s, u"0"_s}));
    }

    void tabButtonsShowTitles() {
        auto *tabs = showTabs();
        QCOMPARE(tabs->tabBar()->button(1)->objectName(), u"tab1"_s);
        // The accessible name carries the item's title, here the second title set in fillTabs.
        QCOMPARE(tabs->tabBar()->button(1)->accessibleName(), u"第二"_s);
        QCOMPARE(tabs->tabBar()->height(), 83);
    }

private:
    // Records the index of every controller it is asked about and refuses all of them, so the
    // selection stays at its initial tab.
    class RefusingTabs : public TabBarController {
    public:
        QStringList asked;

    protected:
        bool shouldSelectViewController(ViewController *controller) override {
            // indexOf returns -1 for a controller that is not in the list.
            asked.append(QString::number(viewControllers().indexOf(controller)));
            return false;
        }
    };

    // Clears the log after showing, so the root's own appear callbacks never reach a test's
    // comparison.
    NavigationController *showStack() {
        auto *nav = new NavigationController(new Screen(u"a"_s, &m_log));
        m_window->setRootViewController(nav);
        m_window->makeKeyAndVisible();
        m_log.clear();
        return nav;
    }

    void fillTabs(TabBarController *tabs) {
        QList<ViewController *> controllers;
        const QStringList titles = {u"第一"_s, u"第二"_s};
        for (int i = 0; i < titles.size(); ++i) {
            // Screens are named t0, t1, and so on, and each is wrapped in its own
            // NavigationController; tabSwitch relies on these names.
            auto *root = new Screen(u"t%1"_s.arg(i), &m_log);
            root->tabBarItem()->setTitle(titles.at(i));
            controllers.append(new NavigationController(root));
        }
        tabs->setViewControllers(controllers);
    }

    TabBarController *showTabs() {
        auto *tabs = new TabBarController;
        fillTabs(tabs);
        m_window->setRootViewController(tabs);
        m_window->makeKeyAndVisible();
        m_log.clear();
        return tabs;
    }

    QStringList m_log;
    // Held in a unique_ptr so that cleanup's reset deletes the window, and with it the controller
    // tree, between tests.
    std::unique_ptr<Window> m_window;
};

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"
