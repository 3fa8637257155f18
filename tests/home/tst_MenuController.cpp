// The side menu over the home tab: its header by login state, what each row opens, how it closes, and a
// broken resource.
#include "support/KitGestures.h"
#include "support/TestEnvironment.h"
#include "support/screen/ScreenHost.h"

#include "app/model/AppConfig.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/FullScreenWebController.h"
#include "app/viewmodel/LocalRequestable.h"
#include "home/view/MenuBodyCell.h"
#include "home/view/MenuController.h"
#include "home/view/MenuHeaderView.h"
#include "home/viewmodel/MenuBodyViewModel.h"
#include "member/view/LoginController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/TabBarController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {
// Nothing listens there: the pages are checked by their addresses.
const QString site = u"http://127.0.0.1:9"_s;

// The app's tab bar in the host's phone window, with the side menu opened from the home tab's screen.
struct MenuHost {
    // The host's screens; the reference ties a `MenuHost` to the `ScreenHost` the test owns.
    ScreenHost &screens;
    TabBarController *tabs;
    kit::ViewController *home;
    // Replaced on each `open`, so after a close and reopen it always names the latest menu.
    MenuController *menu = nullptr;

    // Shows the tab bar on tab 0, takes the first screen of the host's navigation as the home
    // screen, and opens the menu. Each test therefore starts with the menu presented over home.
    explicit MenuHost(ScreenHost &screenHost)
        : screens(screenHost), tabs(screens.showTabs(0)),
          home(screens.navigation()->viewControllers().first()) {
        open();
    }
    // Presents a new menu, animated, from the home screen; `isOpen` then reads home's presented
    // controller.
    void open() {
        menu = new MenuController;
        home->present(menu, true);
    }
    // The tab's root controller as a navigation controller. `qobject_cast` gives null if it is not
    // one.
    kit::NavigationController *navigation(int tab) const {
        return qobject_cast<kit::NavigationController *>(tabs->viewControllers().at(tab));
    }
    kit::NavigationController *selected() const {
        return qobject_cast<kit::NavigationController *>(tabs->selectedViewController());
    }
    bool isOpen() const { return home->presentedViewController() != nullptr; }
    kit::Window &window() const { return *screens.window(); }
    kit::TableView *table() const { return menu->tableView(); }
    MenuBodyCell *row(int index) const {
        return static_cast<MenuBodyCell *>(table()->cellForRow(kit::IndexPath::forRow(index, 0)));
    }
    // Reads every row's title label in row order; the page test uses its size to check that seven
    // rows were built.
    QStringList titles() const {
        QStringList all;
        for (int i = 0; i < table()->numberOfRows(0); ++i)
            all << row(i)->titleLbl()->text();
        return all;
    }
};

} // namespace

class tst_MenuController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loggedOutHeaderOffersTheLogin();
    void loggedInHeaderGreetsTheMember();
    void rowsOpenTheirPages_data();
    void rowsOpenTheirPages();
    void promotionsRowSwitchesTabs();
    void rowBeyondTheListOnlyCloses();
    void dimmedStripAndEscapeClose();
    void scrollingTheListKeepsItOpen();
    void tableLeavesTheStripUncovered();
    void brokenResourceLeavesTheHeaderOnly_data();
    void brokenResourceLeavesTheHeaderOnly();
    void menuWorksThroughTheAccessibilityInterface();

private:
    ScreenHost m_host;
};

void tst_MenuController::initTestCase() {
    QVERIFY(m_host.start(ScreenHost::Platform::None));
}

void tst_MenuController::init() {
    QVERIFY(m_host.reset());
    TestEnvironment::useBaseUrl(site);
    AppConfig::shared().mainSiteUrl = u"http://127.0.0.1:9"_s;
    AppConfig::shared().helpSiteUrl = u"http://localhost:9"_s;
}

// Puts the bundle root back on the resource root, since the broken-resource test points it at a
// temporary directory.
void tst_MenuController::cleanup() {
    LocalBundle::setRoot(QStringLiteral(":"));
}

// Logged out, the header shows a login text with exactly one link. The avatar is 65 square at x
// 15, centred in the 175-high header at y (175 - 65) / 2 = 55, and the text starts at 15 + 65 + 15
// = 95.
void tst_MenuController::loggedOutHeaderOffersTheLogin() {
    MenuHost host(m_host);
    CustomAttributeView *text = host.menu->headerView()->attributeView();
    QCOMPARE(text->shownText(), u"登录/注册"_s);
    QCOMPARE(text->links().size(), 1);
    QCOMPARE(host.menu->headerView()->height(), 175);
    QCOMPARE(host.menu->headerView()->headerImgView()->geometry(), QRect(15, (175 - 65) / 2, 65, 65));
    QCOMPARE(text->x(), 15 + 65 + 15);
    // The backdrop fills the whole header, corners included.
    const QImage drawn = host.menu->headerView()->grab().toImage();
    QCOMPARE(drawn.pixelColor(2, 2), Theme::themeColor());
    QCOMPARE(drawn.pixelColor(drawn.width() - 3, drawn.height() - 3), Theme::themeColor());
    // Activating the link closes the menu, keeps tab 0 selected and puts a login screen on top of
    // it.
    text->activate(text->links().first());
    QVERIFY(!host.isOpen());
    QCOMPARE(host.selected(), host.navigation(0));
    QVERIFY(qobject_cast<LoginController *>(host.selected()->topViewController()));
}

void tst_MenuController::loggedInHeaderGreetsTheMember() {
    // The account is saved before the menu is built, so the header is made in the logged-in state.
    QVERIFY((UserAccount{u"lihua"_s, u"10087"_s, u"token-1234"_s, UserAccount::currentTime()}.save()));
    MenuHost host(m_host);
    CustomAttributeView *text = host.menu->headerView()->attributeView();
    // The shown text is split on a newline or U+2029, the paragraph separator that rich-text
    // documents use between blocks, giving the name and then the greeting.
    QCOMPARE(text->shownText().split(QRegularExpression(u"[\\n\\x{2029}]"_s)),
             QStringList({u"lihua"_s, u"欢迎回来，亲爱的贵宾!"_s}));
    QVERIFY(text->links().isEmpty());
    // With no link in the text, a click on it leaves the menu open.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(host.isOpen());
}

// Each row pairs a menu row with the full address its page should load. The part after '#' is kept
// as a route, and row 4 goes to the help site's host. An empty address stands for the chat page,
// worked out when the test runs.
void tst_MenuController::rowsOpenTheirPages_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    QTest::newRow("main-site page") << 1 << u"http://127.0.0.1:9/about"_s;
    QTest::newRow("main-site page with a route") << 2 << u"http://127.0.0.1:9/guide/#/newbie"_s;
    QTest::newRow("chat, whatever its url") << 3 << QString();
    QTest::newRow("anti-hijack guide") << 4 << u"http://localhost:9/help/knowledge-base/antihijack/"_s;
    QTest::newRow("last entry") << 6 << u"http://127.0.0.1:9/contact/#/contact"_s;
}

// A row closes the menu and pushes one page onto the selected tab, so that tab's stack holds its
// root and the page.
void tst_MenuController::rowsOpenTheirPages() {
    QFETCH(int, row);
    QFETCH(QString, address);
    if (address.isEmpty())
        address = chatPageURL();
    MenuHost host(m_host);
    QCOMPARE(host.titles().size(), 7);
    QTest::mouseClick(host.row(row), Qt::LeftButton);
    QVERIFY(!host.isOpen());
    QCOMPARE(host.selected()->viewControllers().size(), 2);
    auto *page = qobject_cast<FullScreenWebController *>(host.selected()->topViewController());
    QVERIFY(page);
    QCOMPARE(page->urlStr(), address);
}

// The first row only switches to tab 1. Neither tab gets a pushed page.
void tst_MenuController::promotionsRowSwitchesTabs() {
    MenuHost host(m_host);
    QCOMPARE(host.row(0)->titleLbl()->text(), u"优惠活动"_s);
    QTest::mouseClick(host.row(0), Qt::LeftButton);
    QVERIFY(!host.isOpen());
    QCOMPARE(host.tabs->selectedIndex(), 1);
    QCOMPARE(host.navigation(0)->viewControllers().size(), 1);
    QCOMPARE(host.navigation(1)->viewControllers().size(), 1);
}

// Row 9 lies past the seven rows; selecting it directly must close the menu without switching tabs
// or pushing anything.
void tst_MenuController::rowBeyondTheListOnlyCloses() {
    MenuHost host(m_host);
    host.menu->didSelectRow(host.table(), kit::IndexPath::forRow(9, 0));
    QVERIFY(!host.isOpen());
    QCOMPARE(host.tabs->selectedIndex(), 0);
    QCOMPARE(host.navigation(0)->viewControllers().size(), 1);
}

// The strip is the right-hand 70 points of the 375-wide window, x = 305, at full height. After a
// reopen, focus must land inside the menu before Escape can close it.
void tst_MenuController::dimmedStripAndEscapeClose() {
    MenuHost host(m_host);
    QAbstractButton *strip = host.menu->closeStrip();
    QCOMPARE(strip->geometry(), QRect(375 - 70, 0, 70, host.window().height()));
    QTest::mouseClick(strip, Qt::LeftButton);
    QVERIFY(!host.isOpen());

    host.open();
    QVERIFY(host.isOpen());
    QTRY_VERIFY(host.menu->view()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!host.isOpen());
    QCOMPARE(host.navigation(0)->viewControllers().size(), 1);
}

// A vertical drag from y 400 to 200 in 10-point steps scrolls the list; unlike a tap on a row, it
// must not close the menu.
void tst_MenuController::scrollingTheListKeepsItOpen() {
    MenuHost host(m_host);
    QWidget *list = host.table()->viewport();
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(100, 400));
    for (int y = 390; y >= 200; y -= 10)
        QTest::mouseMove(list, QPoint(100, y));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(100, 200));
    QVERIFY(host.isOpen());
}

// The table is 305 wide, leaving the strip's 70 points uncovered. Its first row starts at y 175,
// below the 175-high header, and is 50 high. The menu's own view covers the whole window.
void tst_MenuController::tableLeavesTheStripUncovered() {
    MenuHost host(m_host);
    QCOMPARE(host.table()->geometry(), QRect(0, 0, 375 - 70, host.window().height()));
    QCOMPARE(host.table()->rectForRow(kit::IndexPath::forRow(0, 0)), QRectF(0, 175, 375 - 70, 50));
    QCOMPARE(host.menu->view()->geometry(), host.window().rect());
}

// The four contents are: no file at all, cut-off JSON, an object instead of a list, and a list of
// strings instead of objects.
void tst_MenuController::brokenResourceLeavesTheHeaderOnly_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("[{\"title\": ");
    QTest::newRow("an object, not a list") << QByteArray("{\"title\": \"关于我们\"}");
    QTest::newRow("a list of texts") << QByteArray("[\"关于我们\"]");
}

// Writes the file into a fresh directory unless the contents are empty, then makes that directory
// the bundle root. The menu must build with no rows but keep its logged-out header.
void tst_MenuController::brokenResourceLeavesTheHeaderOnly() {
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    if (!contents.isEmpty()) {
        QFile file(dir.filePath(u"MenuBodyModel.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    LocalBundle::setRoot(dir.path());
    MenuHost host(m_host);
    QCOMPARE(host.table()->numberOfRows(0), 0);
    QVERIFY(host.menu->headerView()->isVisible());
    QCOMPARE(host.menu->headerView()->attributeView()->shownText(), u"登录/注册"_s);
}

// The strip's press goes through `KitGestures` and may close the menu later, hence the polling
// wait. A row's accessible name is its title, and pressing the "about" row opens the same page a
// tap does.
void tst_MenuController::menuWorksThroughTheAccessibilityInterface() {
    MenuHost host(m_host);
    QCOMPARE(QAccessible::queryAccessibleInterface(host.menu->closeStrip())->text(QAccessible::Name),
             u"关闭菜单"_s);
    KitGestures::press(host.menu->closeStrip());
    QTRY_VERIFY(!host.isOpen());

    host.open();
    MenuBodyCell *about = host.row(1);
    QCOMPARE(QAccessible::queryAccessibleInterface(about)->text(QAccessible::Name), u"关于我们"_s);
    KitGestures::press(about);
    QVERIFY(!host.isOpen());
    auto *page = qobject_cast<FullScreenWebController *>(host.selected()->topViewController());
    QVERIFY(page);
    QCOMPARE(page->urlStr(), u"http://127.0.0.1:9/about"_s);
}

QTEST_MAIN(tst_MenuController)
#include "tst_MenuController.moc"
