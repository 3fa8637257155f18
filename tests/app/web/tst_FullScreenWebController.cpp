/*
 * Drives FullScreenWebController through a shared ScreenHost and a LocalPageServer whose pages are
 * set up once in initTestCase: three pages linked in a ring and one page with a target='_blank'
 * link. init resets the host before every test function, so each one starts from the same
 * navigation stack and pushes its own screen with Host::push. The tests check the status strip and
 * back button layout, back stepping through page history before the screen is popped, web view
 * creation on first show, clamping of a dragged button, orientation changes and blank-target
 * links. Waits on the page use a 60000 ms limit because every load goes through the real web
 * engine.
 */
#include "WebScreenHost.h"

#include "app/view/AppColors.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/Application.h"

#include <QPushButton>

using WebScreenHost::evaluate;
using WebScreenHost::Host;

namespace {
// Builds a page whose heading is name and whose one link has id 'next' and points to next, so a
// test can follow a chain of pages by clicking that id again and again.
QByteArray linkedPage(const QByteArray &name, const QByteArray &next) {
    return "<html><body><h1>" + name + "</h1><a id='next' href='" + next + "'>next</a></body></html>";
}
} // namespace

class TestFullScreenWebController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void stripPageAndButtonArePlacedBelowTheStatusBar();
    void backStepsThroughHistoryBeforeLeaving();
    void backWithoutStackDoesNothing();
    void pageIsMadeWhenFirstShown();
    void dragKeepsTheButtonOnScreen_data();
    void dragKeepsTheButtonOnScreen();
    void landscapeGivesThePageTheWholeHeight();
    void blankLinksLoadInTheSameView();

private:
    // Shared by every test function; its pages are added only once, in initTestCase.
    LocalPageServer m_server;
    // Reset in init before each test function, so counts of view controllers below start from the
    // same state.
    ScreenHost m_host;
};

void TestFullScreenWebController::initTestCase() {
    QVERIFY(WebScreenHost::setUp(m_host, m_server));
    // The three pages form a ring, /one to /two to /three and back to /one, so every page has a
    // link to click.
    m_server.addPage(QStringLiteral("/one"), linkedPage("one", "/two"));
    m_server.addPage(QStringLiteral("/two"), linkedPage("two", "/three"));
    m_server.addPage(QStringLiteral("/three"), linkedPage("three", "/one"));
    // Its link opens /two with target='_blank'; blankLinksLoadInTheSameView checks where that load
    // ends up.
    m_server.addPage(QStringLiteral("/blank"),
                     "<html><body><a id='next' target='_blank' href='/two'>new window</a></body></html>");
}

void TestFullScreenWebController::init() {
    // Later counts depend on this: after a push the stack holds 2 controllers, and after the
    // screen leaves it holds 1.
    QVERIFY(m_host.reset());
}

void TestFullScreenWebController::stripPageAndButtonArePlacedBelowTheStatusBar() {
    Host host(m_host);
    FullScreenWebController *screen = host.push(m_server.url(QStringLiteral("/one")));
    QVERIFY(screen);
    // The pushed screen hides the navigation bar; its own strip at the top takes the status bar's
    // place.
    QVERIFY(host.navigation->isNavigationBarHidden());
    const int width = screen->view()->width();
    // The strip spans the full width at y 0 and the page fills what is left. For a 667-high view
    // and a 20-high strip, the page would start at y 20 and be 647 high.
    QCOMPARE(screen->statusBar()->geometry(), QRect(0, 0, width, int(statusBarHeight())));
    QCOMPARE(screen->statusBar()->palette().color(QPalette::Window), themeColor());
    QCOMPARE(screen->webView()->geometry(),
             QRect(0, int(statusBarHeight()), width, screen->view()->height() - int(statusBarHeight())));
    // The back button is 40 by 40, 15 from the left edge, and placed at the navigation bar's
    // height rather than at the strip's.
    QCOMPARE(screen->backBtn()->geometry(), QRect(15, int(navigationBarHeight()), 40, 40));
    QVERIFY(screen->backBtn()->isVisible());
    QCOMPARE(screen->backBtn()->accessibleName(), QStringLiteral("返回"));
}

void TestFullScreenWebController::backStepsThroughHistoryBeforeLeaving() {
    Host host(m_host);
    FullScreenWebController *screen = host.push(m_server.url(QStringLiteral("/one")));
    QVERIFY(screen);
    kit::WebView *page = screen->webView();
    // Two clicks leave the page history at /one, /two, /three.
    for (const QString &expected : {QStringLiteral("/two"), QStringLiteral("/three")}) {
        // A real click: the engine skips history entries of pages the member never touched.
        QSignalSpy finished(page, &kit::WebView::loadFinished);
        QVERIFY(WebScreenHost::clickElement(page, QStringLiteral("next")));
        // Waits for both the new path and loadFinished, so the next click acts on a page that has
        // finished loading.
        WebTest::waitUntil([&] { return page->url().path() == expected && !finished.isEmpty(); }, 60000);
        QCOMPARE(page->url().path(), expected);
        QVERIFY(!finished.isEmpty());
    }
    // While the page can still go back, each press only steps back through history. The screen
    // stays pushed, so the count stays 2.
    for (const QString &expected : {QStringLiteral("/two"), QStringLiteral("/one")}) {
        QTest::mouseClick(screen->backBtn(), Qt::LeftButton);
        WebTest::waitUntil([&] { return page->url().path() == expected; }, 60000);
        QCOMPARE(page->url().path(), expected);
        QCOMPARE(host.navigation->viewControllers().size(), 2);
    }
    // Back leaves the screen only once the history is used up.
    WebTest::waitUntil([&] { return !page->canGoBack(); }, 60000);
    QVERIFY(!page->canGoBack());
    QTest::mouseClick(screen->backBtn(), Qt::LeftButton);
    // Checked with no wait: the pop has already happened by the time the click returns.
    QCOMPARE(host.navigation->viewControllers().size(), 1);
}

void TestFullScreenWebController::backWithoutStackDoesNothing() {
    // Built on its own and never pushed. back() with no navigation controller must simply return,
    // and the controller stays without one.
    FullScreenWebController screen;
    screen.loadViewIfNeeded();
    screen.back();
    QVERIFY(!screen.navigationController());
}

void TestFullScreenWebController::pageIsMadeWhenFirstShown() {
    auto *screen = new FullScreenWebController();
    // The address is set and the view is loaded, yet no web view exists until the screen is shown.
    screen->setUrlStr(m_server.url(QStringLiteral("/one")).toString());
    screen->loadViewIfNeeded();
    QVERIFY(!screen->hasWebView());
    QVERIFY(!screen->view()->findChild<kit::WebView *>());

    Host host(m_host);
    // Pushed without animation. hasWebView becomes true as soon as the push returns, and the load
    // of /one starts only then.
    host.navigation->pushViewController(screen, false);
    QVERIFY(screen->hasWebView());
    QVERIFY(Host::waitForLoad(screen));
    QCOMPARE(screen->webView()->url().path(), QStringLiteral("/one"));
}

// The expected position trails the finger by 20 in x and 40 in y: the middle row (200,300) gives
// (180,260). In the 'just below the top' row that offset would give y -10, which is clamped to 0.
void TestFullScreenWebController::dragKeepsTheButtonOnScreen_data() {
    QTest::addColumn<QPoint>("finger");
    QTest::addColumn<QPoint>("expected"); // negative: counted from the right or bottom edge, less the button
    QTest::newRow("top left corner") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("bottom right corner") << QPoint(-1, -1) << QPoint(-1, -1);
    QTest::newRow("just below the top") << QPoint(100, 30) << QPoint(80, 0);
    QTest::newRow("middle") << QPoint(200, 300) << QPoint(180, 260);
}

void TestFullScreenWebController::dragKeepsTheButtonOnScreen() {
    QFETCH(QPoint, finger);
    QFETCH(QPoint, expected);
    Host host(m_host);
    FullScreenWebController *screen = host.push(m_server.url(QStringLiteral("/one")));
    QVERIFY(screen);
    const QSize size = screen->view()->size();
    // A negative coordinate is resolved against the view size, less the given amount: 0 for the
    // finger, 40 (the button size) for the expected spot. For a 375-wide view, x -1 with 40 gives
    // 335.
    const auto resolve = [&](QPoint p, int less) {
        return QPoint(p.x() < 0 ? size.width() - less : p.x(), p.y() < 0 ? size.height() - less : p.y());
    };
    QPushButton *button = screen->backBtn();
    // Pressed at (20,20) inside the button, then moved a little before the jump to the target, so
    // the gesture is a move and not a tap.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(button, QPoint(32, 32));
    const QPoint target = resolve(finger, 0);
    // The target is given in the view's coordinates; QTest mouse events take positions local to
    // the button, hence mapFrom.
    QTest::mouseMove(button, button->mapFrom(screen->view(), target));
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->mapFrom(screen->view(), target));

    QCOMPARE(button->pos(), resolve(expected, 40));
    // A drag is not a tap: the screen stays.
    QCOMPARE(host.navigation->viewControllers().size(), 2);
}

void TestFullScreenWebController::landscapeGivesThePageTheWholeHeight() {
    Host host(m_host);
    FullScreenWebController *screen = host.push(m_server.url(QStringLiteral("/one")));
    QVERIFY(screen);
    // Moves the button away from its home spot first, so the reset that comes with rotation can be
    // seen.
    screen->panGestureWithPan(QPointF(200, 300));
    host.window().setLandscape(true);
    // In landscape the strip hides and the page takes the whole view, from y 0.
    WebTest::waitUntil([&] { return !screen->statusBar()->isVisible(); });
    QVERIFY(!screen->statusBar()->isVisible());
    WebTest::waitUntil(
        [&] { return screen->webView()->geometry() == QRect(QPoint(0, 0), screen->view()->size()); });
    QCOMPARE(screen->webView()->geometry(), QRect(QPoint(0, 0), screen->view()->size()));
    // Confirms the window really turned wide before the layout is trusted.
    QCOMPARE(screen->view()->width() > screen->view()->height(), true);
    // Rotation puts the button back at its home spot, whatever the pan did.
    QCOMPARE(screen->backBtn()->pos(), QPoint(15, int(navigationBarHeight())));

    // Lying flat is neither landscape nor portrait: nothing moves.
    screen->panGestureWithPan(QPointF(200, 300));
    // After the pan the button sits at (180,260), the same offset from (200,300) as the middle
    // drag row. FaceUp keeps it there and keeps the strip hidden.
    kit::Application::shared()->setDeviceOrientation(kit::Orientation::FaceUp);
    QCOMPARE(screen->backBtn()->pos(), QPoint(180, 260));
    QVERIFY(!screen->statusBar()->isVisible());

    // Back in portrait the strip returns, the page starts below it again and the button goes home.
    host.window().setLandscape(false);
    WebTest::waitUntil([&] { return screen->statusBar()->isVisible(); });
    QVERIFY(screen->statusBar()->isVisible());
    WebTest::waitUntil([&] { return screen->webView()->y() == int(statusBarHeight()); });
    QCOMPARE(screen->webView()->y(), int(statusBarHeight()));
    QCOMPARE(screen->backBtn()->pos(), QPoint(15, int(navigationBarHeight())));
}

void TestFullScreenWebController::blankLinksLoadInTheSameView() {
    Host host(m_host);
    FullScreenWebController *screen = host.push(m_server.url(QStringLiteral("/blank")));
    QVERIFY(screen);
    // The spy is attached before the click, so a fast loadFinished is not missed.
    QSignalSpy finished(screen->webView(), &kit::WebView::loadFinished);
    QVERIFY(WebScreenHost::clickElement(screen->webView(), QStringLiteral("next")));
    WebTest::waitUntil(
        [&] { return screen->webView()->url().path() == QStringLiteral("/two") && !finished.isEmpty(); },
        60000);
    QCOMPARE(screen->webView()->url().path(), QStringLiteral("/two"));
    // Going back lands on /blank. This shows the blank-target load became a history entry of this
    // same view.
    QTest::mouseClick(screen->backBtn(), Qt::LeftButton);
    WebTest::waitUntil([&] { return screen->webView()->url().path() == QStringLiteral("/blank"); }, 60000);
    QCOMPARE(screen->webView()->url().path(), QStringLiteral("/blank"));
}

QTEST_MAIN(TestFullScreenWebController)
#include "tst_FullScreenWebController.moc"
