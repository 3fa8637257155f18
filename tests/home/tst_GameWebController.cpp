// The game page against real pages of the demo platform: back through the page's history, the progress bar,
// full screen in and out (by its buttons and by turning the window) and a pop while in full screen.
#include "GameScreenHost.h"

#include "support/DemoPlatform.h"
#include "support/KitGestures.h"
#include "support/WebTest.h"

#include "home/view/GameWebController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// The host's phone window with a plain screen under the game page of `url`.
struct GamePageHost {
    // Bound to the ScreenHost the test owns; the struct neither creates nor deletes it, so a
    // GamePageHost must not outlive the test's m_host.
    ScreenHost &screens;
    NavigationController *navigation = nullptr;
    GameWebController *page = nullptr;

    // Shows a BaseViewController as the root and then pushes the game page on top, so the stack
    // holds two controllers; the back test relies on that count before the pop (2) and after it
    // (1). The URL and title are set before the push.
    GamePageHost(ScreenHost &screenHost, const QString &url) : screens(screenHost) {
        screens.show(new BaseViewController);
        navigation = screens.navigation();
        page = new GameWebController;
        page->setUrlStr(url);
        page->setTitle(u"AG视讯"_s);
        screens.push(page);
    }
    kit::Window &window() const { return *screens.window(); }
    kit::NavigationBar *bar() const { return navigation->navigationBar(); }
    QWidget *barButton(const QString &name) const { return bar()->findChild<QWidget *>(name); }
    void tap(QWidget *button) const { QTest::mouseClick(button, Qt::LeftButton); }
    void tapBack() const { tap(barButton(u"navigationBarBack"_s)); }
    // Y of the web view's top-left corner in window coordinates. It is the bar height (64 or 88)
    // while the bar shows, and 0 in full screen.
    int pageTop() const { return page->webView()->mapTo(&window(), QPoint(0, 0)).y(); }
    // Only the path is compared, so the lobby's "#/game/lobby" fragment and any query are ignored;
    // the lobby counts as "/game/lobby/1".
    bool onPage(const QString &path) const { return page->webView()->url().path() == path; }
    // The && short-circuits, so isLoading() is asked only once hasWebView() says a view exists.
    bool loaded() const { return page->hasWebView() && !page->webView()->isLoading(); }
};
} // namespace

class tst_GameWebController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void backStepsThroughTheHistoryThenPops();
    void progressFadesInAndHidesWhenDone();
    void aLoadedPageHidesTheBar();
    void reloadLoadsThePageAgain();
    void failedLoadHidesTheBar();
    void fullScreenByItsButtons_data();
    void fullScreenByItsButtons();
    void turningTheWindowEntersAndLeavesFullScreen();
    void popInFullScreenGivesTheScreenBelowItsBar();
    void pageWorksThroughTheAccessibilityInterface();

private:
    // The demo's base URL, the lobby path and the route after '#'; onPage() matches it by the path
    // "/game/lobby/1" alone.
    QString lobby() const { return m_demo.baseUrl() + u"/game/lobby/1#/game/lobby"_s; }

    ScreenHost m_host;
    // Bound to the demo inside m_host. This works only because m_host is declared first, and
    // members are initialized in declaration order.
    DemoPlatform &m_demo = m_host.demo;
};

void tst_GameWebController::initTestCase() {
    // Runs once before all test functions; a failure here stops the whole run.
    QVERIFY(m_host.start());
}

void tst_GameWebController::init() {
    // Runs before each test function, so every test starts from a reset host.
    QVERIFY(m_host.reset());
}

void tst_GameWebController::cleanup() {
    // Restores portrait after every test, because the turning test leaves the device FaceUp and a
    // failing test may stop half turned.
    kit::Application::shared()->setDeviceOrientation(kit::Orientation::Portrait);
}

// Two real clicks go forward twice. Each of the first two back taps steps the page's history while
// the page stays pushed, and only the third back tap pops it.
void tst_GameWebController::backStepsThroughTheHistoryThenPops() {
    GamePageHost host(m_host, lobby());
    QVERIFY(WebTest::waitUntil([&] { return host.onPage(u"/game/lobby/1"_s) && host.loaded(); }));
    // Real clicks: the engine skips history entries of pages the member never touched.
    for (const QString &next : {u"/site/lobby-guide"_s, u"/site/about"_s}) {
        QVERIFY(WebTest::clickElement(host.page->webView(), u"history-next"_s));
        QVERIFY(WebTest::waitUntil([&] { return host.onPage(next) && host.loaded(); }));
    }
    for (const QString &previous : {u"/site/lobby-guide"_s, u"/game/lobby/1"_s}) {
        host.tapBack();
        QVERIFY(WebTest::waitUntil([&] { return host.onPage(previous); }));
        QCOMPARE(host.navigation->viewControllers().size(), 2);
    }
    // The back button pops only when the web view has no earlier entry, so wait for canGoBack() to
    // turn false before the last tap.
    QVERIFY(WebTest::waitUntil([&] { return !host.page->webView()->canGoBack(); }));
    host.tapBack();
    QCOMPARE(host.navigation->viewControllers().size(), 1);
}

void tst_GameWebController::progressFadesInAndHidesWhenDone() {
    GamePageHost host(m_host, lobby());
    kit::ProgressView *progress = host.page->progressView();
    QCOMPARE(progress->parentWidget(), host.bar());
    // A one-point line two points above the bar's bottom edge, as wide as the bar; for a 64-point
    // bar its y is 62.
    QCOMPARE(progress->geometry(), QRect(0, host.bar()->height() - 2, host.bar()->width(), 1));
    for (const double value : {0.1, 0.5}) {
        // Calls the progress slot directly with no load behind it; each value shows the view with
        // progress and alpha both equal to it, so 0.1 gives alpha 0.1.
        host.page->estimatedProgressChanged(value);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->progress(), value);
        QCOMPARE(progress->alpha(), value);
    }
    // A full value hides the view outright.
    host.page->estimatedProgressChanged(1.0);
    QVERIFY(!progress->isVisible());
}

void tst_GameWebController::aLoadedPageHidesTheBar() {
    GamePageHost host(m_host, lobby());
    QVERIFY(WebTest::waitUntil([&] { return host.onPage(u"/game/lobby/1"_s) && host.loaded(); }));
    kit::ProgressView *progress = host.page->progressView();
    // The finished load may either hide the view or fade it to alpha 0; both count as hidden.
    QVERIFY(WebTest::waitUntil([&] { return !progress->isVisible() || progress->alpha() == 0; }));
}

void tst_GameWebController::reloadLoadsThePageAgain() {
    GamePageHost host(m_host, lobby());
    QVERIFY(WebTest::waitUntil([&] { return host.onPage(u"/game/lobby/1"_s) && host.loaded(); }));
    // Counted after the first load has finished, so exactly one more request proves that the
    // reload item loaded the page again.
    const int before = m_demo.requestCount(u"/game/lobby/1"_s);
    host.tap(host.barButton(u"reloadItem"_s));
    QVERIFY(WebTest::waitUntil([&] { return m_demo.requestCount(u"/game/lobby/1"_s) == before + 1; }));
}

void tst_GameWebController::failedLoadHidesTheBar() {
    // Nothing listens on the discard port: the load fails at once.
    GamePageHost host(m_host, u"http://127.0.0.1:9/game"_s);
    kit::ProgressView *progress = host.page->progressView();
    // Alpha is forced to 1 first, so the later 0 can only come from the failed load.
    progress->setAlpha(1);
    QSignalSpy finished(host.page->webView(), &kit::WebView::loadFinished);
    QVERIFY(WebTest::waitUntil([&] { return !finished.isEmpty(); }));
    // The first argument of loadFinished is the success flag.
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(progress->alpha(), 0.0);
}

void tst_GameWebController::fullScreenByItsButtons_data() {
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("barHeight");
    // The bar height depends on the screen: a 667-high screen gets 64 and an 812-high screen gets
    // 88.
    QTest::newRow("classic screen") << QSizeF(375, 667) << 64;
    QTest::newRow("notch screen") << QSizeF(375, 812) << 88;
}

void tst_GameWebController::fullScreenByItsButtons() {
    QFETCH(QSizeF, screen);
    QFETCH(int, barHeight);
    // The screen bounds are global. They are saved here and restored after the block, once the
    // page host inside it is gone.
    const QSizeF before = kit::Screen::bounds();
    kit::Screen::setBounds(screen);
    {
        GamePageHost host(m_host, lobby());
        QCOMPARE(host.pageTop(), barHeight);
        QAbstractButton *exit = host.page->exitBtn();
        QVERIFY(!exit->isVisible());

        host.tap(host.barButton(u"fullScreenItem"_s));
        QVERIFY(host.page->isFullScreen());
        QVERIFY(!host.bar()->isVisible());
        QVERIFY(host.page->prefersStatusBarHidden());
        QVERIFY(host.navigation->prefersStatusBarHidden());
        QCOMPARE(host.pageTop(), 0);
        QVERIFY(exit->isVisible());
        // The exit button is 40×20, flush with the top and 20 points from the right edge; on a
        // 375-wide screen it sits at x = 375 − 20 − 40 = 315.
        QCOMPARE(QRect(exit->mapTo(&host.window(), QPoint(0, 0)), exit->size()),
                 QRect(int(screen.width()) - 20 - 40, 0, 40, 20));

        host.tap(exit);
        QVERIFY(!host.page->isFullScreen());
        QVERIFY(host.bar()->isVisible());
        QVERIFY(!host.navigation->prefersStatusBarHidden());
        QCOMPARE(host.pageTop(), barHeight);
        QVERIFY(!exit->isVisible());
    }
    kit::Screen::setBounds(before);
}

void tst_GameWebController::turningTheWindowEntersAndLeavesFullScreen() {
    GamePageHost host(m_host, lobby());
    // Making the window landscape enters full screen with the page at the top.
    host.window().setLandscape(true);
    QVERIFY(host.page->isFullScreen());
    QCOMPARE(host.pageTop(), 0);
    // A FaceUp orientation is neither portrait nor landscape and must leave full screen as it is.
    kit::Application::shared()->setDeviceOrientation(kit::Orientation::FaceUp);
    QVERIFY(host.page->isFullScreen());
    host.window().setLandscape(false);
    QVERIFY(!host.page->isFullScreen());
    QVERIFY(host.bar()->isVisible());
    // After turning back to portrait, the bar returns and the page sits 88 points down, the height
    // this host's default screen gives.
    QCOMPARE(host.pageTop(), 88);
}

void tst_GameWebController::popInFullScreenGivesTheScreenBelowItsBar() {
    GamePageHost host(m_host, lobby());
    // The root screen the page was pushed on; after the pop it must be top again with its bar
    // back.
    kit::ViewController *below = host.navigation->viewControllers().first();
    host.page->enterFullScreen();
    QVERIFY(!host.bar()->isVisible());
    host.navigation->popViewControllerAnimated(true);
    QCOMPARE(host.navigation->topViewController(), below);
    QVERIFY(host.bar()->isVisible());
    QCOMPARE(below->view()->mapTo(&host.window(), QPoint(0, 0)).y(), 88);
    QVERIFY(!host.navigation->prefersStatusBarHidden());
}

void tst_GameWebController::pageWorksThroughTheAccessibilityInterface() {
    GamePageHost host(m_host, lobby());
    QWidget *fullScreen = host.barButton(u"fullScreenItem"_s);
    QWidget *reload = host.barButton(u"reloadItem"_s);
    // The bar items are named for screen readers in Chinese; the names are read through
    // QAccessible rather than the widgets.
    QCOMPARE(QAccessible::queryAccessibleInterface(fullScreen)->text(QAccessible::Name), u"全屏"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(reload)->text(QAccessible::Name), u"刷新"_s);
    // The press goes through the kit's gesture path, whose effect may land later, hence
    // QTRY_VERIFY.
    KitGestures::press(fullScreen);
    QTRY_VERIFY(host.page->isFullScreen());
    QCOMPARE(QAccessible::queryAccessibleInterface(host.page->exitBtn())->text(QAccessible::Name),
             u"退出全屏"_s);
    KitGestures::press(host.page->exitBtn());
    QTRY_VERIFY(!host.page->isFullScreen());
}

QTEST_MAIN(tst_GameWebController)
#include "tst_GameWebController.moc"
