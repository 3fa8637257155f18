#include "ShellFixture.h"
#include "app/model/AppNotifications.h"
#include "app/view/AppColors.h"
#include "app/view/BaseCollectionController.h"
#include "app/view/BaseTableController.h"
#include "app/view/NavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QtTest>

using ShellFixture::RecordingScreen;

namespace {
// Appearing screen first, then the one that goes away: the order every container keeps.
QStringList swap(const QString &appearing, const QString &disappearing) {
    return {appearing + QStringLiteral(":willAppear"), disappearing + QStringLiteral(":willDisappear"),
            disappearing + QStringLiteral(":didDisappear"), appearing + QStringLiteral(":didAppear")};
}

template <class Screen> Screen *withFlag(Screen *screen, const char *key) {
    screen->setAssociatedBool(key, true);
    return screen;
}
} // namespace

class TestShellNavigation : public QObject {
    Q_OBJECT
private:
    QStringList m_log;
    std::unique_ptr<kit::Window> m_window;
    int m_tokenChecks = 0;
    QObject m_observer;

    NavigationController *showStack() {
        auto *navigation = new NavigationController(new RecordingScreen(QStringLiteral("a"), &m_log));
        m_window->setRootViewController(navigation);
        m_window->makeKeyAndVisible();
        m_log.clear();
        m_tokenChecks = 0;
        return navigation;
    }

private Q_SLOTS:
    void initTestCase() {
        ShellFixture::initProcess();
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
        navigation->pushViewController(new RecordingScreen(QStringLiteral("b"), &m_log), true);
        QCOMPARE(m_log,
                 QStringList{QStringLiteral("b:didLoad")} + swap(QStringLiteral("b"), QStringLiteral("a")));
        m_log.clear();
        QPointer<kit::ViewController> popped = navigation->popViewControllerAnimated(true);
        QCOMPARE(m_log, swap(QStringLiteral("a"), QStringLiteral("b")));
        QTRY_VERIFY(popped.isNull());
    }

    void presentAndDismissInOrder() {
        NavigationController *navigation = showStack();
        auto *presented = new RecordingScreen(QStringLiteral("c"), &m_log);
        bool shown = false;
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
        QVERIFY(!root->navigationItem()->leftBarButtonItem());
        QVERIFY(!root->hidesBottomBarWhenPushed());

        auto *pushed = new RecordingScreen(QStringLiteral("b"), &m_log);
        navigation->pushViewController(pushed, false);
        kit::BarButtonItem *item = pushed->navigationItem()->leftBarButtonItem();
        QVERIFY(item && item->customView());
        QCOMPARE(item->customView()->objectName(), QStringLiteral("navigationBarBack"));
        QCOMPARE(item->customView()->size(), QSize(70, 30));
        QVERIFY(pushed->hidesBottomBarWhenPushed());

        auto *back = m_window->findChild<QAbstractButton *>(QStringLiteral("navigationBarBack"));
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(navigation->viewControllers().size(), 1);
    }

    void oneLoginAgeCheckPerPush() {
        NavigationController *navigation = showStack();
        navigation->pushViewController(new RecordingScreen(QStringLiteral("b"), &m_log), false);
        QCOMPARE(m_tokenChecks, 1);
        navigation->pushViewController(new RecordingScreen(QStringLiteral("c"), &m_log), false);
        QCOMPARE(m_tokenChecks, 2);
        navigation->popViewControllerAnimated(false);
        QCOMPARE(m_tokenChecks, 2);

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

        navigation->pushViewController(withFlag(new BaseViewController, "isHiddenNavigationBar"), false);
        QVERIFY(navigation->isNavigationBarHidden());
        navigation->pushViewController(withFlag(new BaseTableController, "isClearNavigationBarColor"), false);
        QVERIFY(!navigation->isNavigationBarHidden());
        QVERIFY(bar->isBackgroundImageEmpty());

        navigation->popViewControllerAnimated(false);
        QVERIFY(navigation->isNavigationBarHidden());
        QVERIFY(!bar->isBackgroundImageEmpty()); // the plain screen restores the bar's colour
        navigation->popToRootViewControllerAnimated(false);
        QVERIFY(!navigation->isNavigationBarHidden());
    }

    void collectionScreensLeaveTheBarAlone() {
        NavigationController *navigation = showStack();
        auto *collection = withFlag(new BaseCollectionController, "isHiddenNavigationBar");
        collection->setAssociatedBool("isClearNavigationBarColor", true);
        navigation->pushViewController(collection, false);
        QVERIFY(!navigation->isNavigationBarHidden());
        QVERIFY(!navigation->navigationBar()->isBackgroundImageEmpty());
    }
};

QTEST_MAIN(TestShellNavigation)
#include "tst_ShellNavigation.moc"
