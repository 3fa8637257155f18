// The home tab against the demo platform: the bar, the three loads of each appearance, the banners and
// entering a platform.
#include "DemoScreenSetup.h"
#include "support/AccessibleEvents.h"
#include "support/DemoPlatform.h"
#include "support/KitGestures.h"
#include "support/ReplyCounter.h"
#include "support/WebTest.h"

#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "app/view/FullScreenWebController.h"
#include "home/view/GameController.h"
#include "home/view/GameWebController.h"
#include "home/view/HomeController.h"
#include "home/view/HomeFooterBtn.h"
#include "home/view/HomeFooterCell.h"
#include "home/view/HomeFooterController.h"
#include "home/view/HomeHeaderCell.h"
#include "home/view/HomeHeaderNotice.h"
#include "home/view/HomeHeaderView.h"
#include "home/view/HomeLoginRegisterItem.h"
#include "home/view/MenuController.h"
#include "home/view/NoticeController.h"
#include "home/viewmodel/HomeAnnouncementsViewModel.h"
#include "member/view/LoginController.h"
#include "member/view/RegisterController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebView.h"
#include "shell/TabBarController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Upper bound in milliseconds for every wait on a reply from the demo platform.
constexpr int replyMs = 20000;

// The app's tab bar in the host's phone window with the home tab shown.
struct HomeScreenHost {
    ScreenHost &screens;
    TabBarController *tabs;
    NavigationController *navigation;
    HomeController *screen;

    // Members initialize in declaration order. showTabs(0) runs first, so navigation() already
    // returns the home tab's stack. qobject_cast leaves screen null if the stack's root is not a
    // HomeController.
    explicit HomeScreenHost(ScreenHost &screenHost)
        : screens(screenHost), tabs(screens.showTabs(0)), navigation(screens.navigation()),
          screen(qobject_cast<HomeController *>(navigation->viewControllers().first())) {}

    HomeHeaderView *header() const { return screen->headerView(); }
    HomeFooterController *footer() const { return screen->footerController(); }
    QList<HomeFooterBtn *> strip() const { return footer()->buttons(); }
    kit::ViewController *top() const { return navigation->topViewController(); }
    // Logged out, the visible login/register pair is the right item. Otherwise it is the bar's
    // button named navigationRightItem0, which a logged-in member sees as 公告.
    QWidget *rightItem() const {
        if (auto *pair = navigation->navigationBar()->findChild<HomeLoginRegisterItem *>())
            if (pair->isVisible())
                return pair;
        return navigation->navigationBar()->findChild<QAbstractButton *>(u"navigationRightItem0"_s);
    }
    // Finds a bar button by its accessible name among visible buttons only, so hidden items with
    // the same name are skipped; returns null when none matches.
    QAbstractButton *barButton(const QString &name) const {
        for (auto *button : navigation->navigationBar()->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->accessibleName() == name)
                return button;
        return nullptr;
    }
    // Tab 1 and tab 0. Leaving the home tab and coming back makes the home screen appear again,
    // which starts a new round of its three requests.
    void switchTabAway() const { QTest::mouseClick(tabs->tabBar()->button(1), Qt::LeftButton); }
    void switchTabBack() const { QTest::mouseClick(tabs->tabBar()->button(0), Qt::LeftButton); }
    void switchTabAwayAndBack() const {
        switchTabAway();
        switchTabBack();
    }
    // The grid's tile of a platform, scrolled into view by its category's button.
    CollectionImgCell *tile(int category, qint64 platform) const {
        QTest::mouseClick(strip().at(category), Qt::LeftButton);
        for (auto *cell : footer()->collectView()->findChildren<HomeFooterCell *>())
            if (cell->isVisible() && cell->item() && cell->item()->id == platform)
                return cell;
        return nullptr;
    }
    // The carousel's page of a banner of the list, scrolled to.
    HomeHeaderCell *banner(qint64 id) const {
        const QList<HomeBannerModel> items = header()->items();
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).id != id)
                continue;
            // Derived from the current item, so the scroll never jumps to another copy of the
            // list.
            const int item = header()->currentItem() - header()->currentItem() % int(items.size()) + i;
            header()->collectView()->scrollToItem(kit::IndexPath::forItem(item, 0),
                                                  kit::CollectionView::ScrollPosition::Left, false);
            return static_cast<HomeHeaderCell *>(header()->collectView()->cellForItem({0, item}));
        }
        return nullptr;
    }
    QStringList overlayTexts() const { return screens.overlayTexts(); }
    bool waitOverlayShown() const { return screens.waitOverlayShown(); }
};
} // namespace

class tst_HomeController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void appearingLoggedOutFillsThePage();
    void lineShowsTheContentsAsPlainText();
    void rightItemFollowsTheLoginAndEveryAppearanceAsksAgain();
    void quietAnswerKeepsTheCarouselAndTheLine_data();
    void quietAnswerKeepsTheCarouselAndTheLine();
    void loginRegisterPairPushesItsScreen_data();
    void loginRegisterPairPushesItsScreen();
    void tileWhileLoggedOutAsksForLoginAndSendsNothing();
    void aTilePressedTwiceEntersOnce();
    void enteringAPlatformOpensItsLobbyOrGrid_data();
    void enteringAPlatformOpensItsLobbyOrGrid();
    void silentReplyOpensNothingAndLeavesNoOverlay();
    void bannerActions_data();
    void bannerActions();
    void foreignBannerPageGetsNoLogin();
    void footerIsSixtyPointsPerCategory_data();
    void footerIsSixtyPointsPerCategory();
    void barWorksThroughTheAccessibilityInterface();
    void lateCategoriesKeepTheChosenOne();
    void aChosenCategoryThatLeavesIsTold();
    void keysOpenAOnePlatformCategory();
    void theFocusedCarouselSaysTheBannerShown();

private:
    void waitForPage(HomeScreenHost &host, int categories = 7);
    void logIn();

    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
};

void tst_HomeController::initTestCase() {
    QVERIFY(DemoScreenSetup::initProcess(m_host));
}

void tst_HomeController::init() {
    QVERIFY(DemoScreenSetup::initTest(m_host));
}

void tst_HomeController::cleanup() {
    UserAccount::remove();
}

// Seven categories is the demo's default. The page counts as filled once the strip, the banners
// and the notice line all have content, each within replyMs.
void tst_HomeController::waitForPage(HomeScreenHost &host, int categories) {
    QTRY_COMPARE_WITH_TIMEOUT(host.strip().size(), categories, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->items().isEmpty(), replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->noticeView()->items().isEmpty(), replyMs);
}

void tst_HomeController::logIn() {
    // Logs the demo user in on the platform and stores the account with the token it returned; an
    // empty token fails the test before anything is saved.
    const QString token = m_demo.login();
    QVERIFY(!token.isEmpty());
    const UserAccount account{DemoPlatform::demoUser, u"10086"_s, token, UserAccount::currentTime()};
    QVERIFY(account.save());
}

void tst_HomeController::appearingLoggedOutFillsThePage() {
    HomeScreenHost host(m_host);
    waitForPage(host);
    QVERIFY(qobject_cast<HomeLoginRegisterItem *>(host.rightItem()));
    // A single appearance sends exactly one request to each of the three endpoints.
    for (const QString &endpoint : {u"list_game_types"_s, u"announcements"_s, u"listBanners"_s})
        QCOMPARE(m_demo.requestsTo(endpoint).size(), 1);
    // Sixty points per category: 7 × 60 = 420.
    QCOMPARE(host.screen->footerView()->height(), 7 * 60);
    QCOMPARE(host.strip().first()->accessibleName(), u"真人视讯"_s);
    QCOMPARE(host.footer()->selectedBtn(), host.strip().first());
    QCOMPARE(host.header()->items().size(), 5);
    // The carousel holds the five banners loopTimes over, while the page control counts them once.
    QCOMPARE(host.header()->collectView()->numberOfItems(0), 5 * HomeHeaderView::loopTimes);
    QCOMPARE(host.header()->pageControl()->numberOfPages(), 5);
    QVERIFY(host.header()->noticeView()->isRunning());
    // The header, a 15-point gap, then the footer.
    kit::TableView *table = host.screen->tableView();
    QCOMPARE(host.header()->height(), 225);
    QCOMPARE(host.screen->footerView()->y(), 225 + 15);
    // The footer view is inset 15 points on each side of the table's viewport, and the grid is a
    // further 100 points narrower than that.
    QCOMPARE(host.footer()->view()->geometry(), QRect(15, 0, table->viewport()->width() - 30, 420));
    QCOMPARE(host.footer()->collectView()->width(), table->viewport()->width() - 30 - 100);
}

void tst_HomeController::lineShowsTheContentsAsPlainText() {
    HomeScreenHost host(m_host);
    waitForPage(host);
    QStringList contents;
    // The expected text is read straight from the demo's own answer, so the check follows whatever
    // announcements the demo serves.
    for (const QJsonValue &item :
         m_demo.call(u"announcements"_s).value(u"result").toObject().value(u"list").toArray())
        contents << item.toObject().value(u"content").toString();
    QVERIFY(contents.contains(u"<b>维护通知</b>"_s));
    QLabel *line = host.header()->noticeView()->lbl();
    // All contents are joined with single spaces into one line.
    QCOMPARE(line->text(), contents.join(u' '));
    // Plain text, so markup such as "<b>维护通知</b>" shows literally instead of being rendered.
    QCOMPARE(line->textFormat(), Qt::PlainText);
    // The one of a category that is not among the categories is in the line but in no section.
    QVERIFY(line->text().contains(u"旧版App将停止服务。"_s));
    QCOMPARE(host.screen->announcementsViewModel().modelData.sections.size(), 3);
}

void tst_HomeController::rightItemFollowsTheLoginAndEveryAppearanceAsksAgain() {
    HomeScreenHost host(m_host);
    waitForPage(host);
    // Logging in after the first load; only the next appearance sees the stored account.
    logIn();
    QVERIFY(host.header()->noticeView()->isRunning());
    host.switchTabAway();
    QCOMPARE(host.tabs->selectedIndex(), 1);
    // Leaving the tab stops the line's scrolling, and coming back starts it again.
    QVERIFY(!host.header()->noticeView()->isRunning());
    host.switchTabBack();
    QCOMPARE(host.tabs->selectedIndex(), 0);
    QVERIFY(host.header()->noticeView()->isRunning());
    // Every appearance asks again, so each endpoint now has two requests.
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"listBanners"_s).size(), 2, replyMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"announcements"_s).size(), 2, replyMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"list_game_types"_s).size(), 2, replyMs);
    QCOMPARE(host.rightItem()->accessibleName(), u"公告"_s);
    // With the account removed, the next appearance shows the login/register pair again.
    UserAccount::remove();
    host.switchTabAwayAndBack();
    QVERIFY(qobject_cast<HomeLoginRegisterItem *>(host.rightItem()));
}

void tst_HomeController::quietAnswerKeepsTheCarouselAndTheLine_data() {
    // Each name is a fault the demo applies to an endpoint's reply: an error code or a result it
    // cannot parse.
    QTest::addColumn<QString>("fault");
    QTest::newRow("code 1") << u"code1"_s;
    QTest::newRow("code 160") << u"code160"_s;
    QTest::newRow("result that does not fit") << u"badresult"_s;
}

// The carousel stays on the banner shown and the line where it has moved to; no reload starts them over.
void tst_HomeController::quietAnswerKeepsTheCarouselAndTheLine() {
    QFETCH(QString, fault);
    HomeScreenHost host(m_host);
    waitForPage(host);
    HomeHeaderView *header = host.header();
    // Two Right keys move the carousel from the first banner to the third, so the page control
    // shows 2.
    QTest::keyClick(header, Qt::Key_Right);
    QTest::keyClick(header, Qt::Key_Right);
    const int shownBanner = header->currentItem();
    const int page = header->pageControl()->currentPage();
    QCOMPARE(page, 2);
    // All three endpoints answer with the same fault for this appearance.
    for (const QString &endpoint : {u"listBanners"_s, u"announcements"_s, u"list_game_types"_s})
        QVERIFY(m_demo.setFault(endpoint, fault));
    // Created before the appearance, so it counts the three faulty replies.
    ReplyCounter replies;
    host.switchTabAwayAndBack();
    HomeHeaderNotice *line = header->noticeView();
    // Paused, the line moves only by hand. After the 40 ticks its label stands at a known x, which
    // the replies must not reset.
    line->pause();
    for (int i = 0; i < 40; ++i)
        line->tick();
    const int lineX = line->lbl()->x();
    // Waits until all three replies have arrived before checking that nothing moved back.
    QVERIFY(replies.waitFor(3));
    QCOMPARE(header->currentItem(), shownBanner);
    QCOMPARE(header->pageControl()->currentPage(), page);
    QCOMPARE(line->lbl()->x(), lineX);
    QCOMPARE(host.strip().size(), 7);
}

void tst_HomeController::loginRegisterPairPushesItsScreen_data() {
    QTest::addColumn<bool>("isLogin");
    QTest::newRow("登录") << true;
    QTest::newRow("注册") << false;
}

void tst_HomeController::loginRegisterPairPushesItsScreen() {
    QFETCH(bool, isLogin);
    HomeScreenHost host(m_host);
    auto *pair = qobject_cast<HomeLoginRegisterItem *>(host.rightItem());
    QVERIFY(pair);
    // The login button lies over the register button's left 8 points.
    QCOMPARE(pair->loginBtn()->geometry().right() + 1 - pair->registerBtn()->x(), 8);
    QCOMPARE(pair->size(), QSize(80, 24));
    QTest::mouseClick(isLogin ? pair->loginBtn() : pair->registerBtn(), Qt::LeftButton);
    if (isLogin)
        QVERIFY(qobject_cast<LoginController *>(host.top()));
    else
        QVERIFY(qobject_cast<RegisterController *>(host.top()));
}

void tst_HomeController::tileWhileLoggedOutAsksForLoginAndSendsNothing() {
    HomeScreenHost host(m_host);
    waitForPage(host);
    // The tile of platform 3 in the second category.
    CollectionImgCell *tile = host.tile(1, 3);
    QVERIFY(tile);
    // Clicked at (40, 40), inside the tile rather than on its edge.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginController *>(host.top()), 5000);
    QVERIFY(host.overlayTexts().isEmpty());
    // While logged out, the tile pushes the login screen and never asks for the platform's games.
    QCOMPARE(m_demo.requestsTo(u"listGamesByPlatform"_s).size(), 0);
}

// A platform tile never twice: a second press while its games are on their way enters nothing more.
void tst_HomeController::aTilePressedTwiceEntersOnce() {
    logIn();
    HomeScreenHost host(m_host);
    waitForPage(host);
    // Slows the games reply, so the second press, 250 ms after the first, lands while the request
    // is pending.
    QVERIFY(m_demo.setFault(u"listGamesByPlatform"_s, u"slow"_s, 1, 800));
    CollectionImgCell *tile = host.tile(1, 3);
    QVERIFY(tile);
    KitGestures::press(tile);
    QTest::qWait(250);
    KitGestures::press(tile);
    QTRY_VERIFY_WITH_TIMEOUT(host.top() != host.screen, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyMs);
    // Gives a late second push time to show, so the stack size of 2 proves that nothing more
    // entered.
    QTest::qWait(200);
    QCOMPARE(host.navigation->viewControllers().size(), 2);
    QCOMPARE(m_demo.requestsTo(u"listGamesByPlatform"_s).size(), 1);
}

void tst_HomeController::enteringAPlatformOpensItsLobbyOrGrid_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<qint64>("platform");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lobbyPath");
    QTest::addColumn<QStringList>("types");
    // A lobby platform opens its web page. A typed platform opens a grid, listed as key:name per
    // type; a type without a name keeps an empty part after the colon.
    QTest::newRow("lobby") << 0 << qint64(1) << u"AG视讯"_s << u"/game/lobby/1#/game/lobby"_s
                           << QStringList();
    QTest::newRow("typed") << 1 << qint64(2) << u"PT电子"_s << QString()
                           << QStringList{u"slots:电子游艺"_s, u"fishing:捕鱼游戏"_s, u"table:桌面游戏"_s};
    QTest::newRow("typed with an unnamed type")
        << 3 << qint64(5) << u"开元棋牌"_s << QString() << QStringList{u"chess:棋牌游戏"_s, u"mahjong:"_s};
}

void tst_HomeController::enteringAPlatformOpensItsLobbyOrGrid() {
    QFETCH(int, category);
    QFETCH(qint64, platform);
    QFETCH(QString, title);
    QFETCH(QString, lobbyPath);
    QFETCH(QStringList, types);
    logIn();
    HomeScreenHost host(m_host);
    waitForPage(host);
    QWidget *tile = host.tile(category, platform);
    QVERIFY(tile);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(40, 40));
    // The waiting overlay is up as soon as the click returns, before any reply.
    QCOMPARE(host.overlayTexts(), QStringList{u"请稍后..."_s});
    QTRY_VERIFY_WITH_TIMEOUT(host.top() != host.screen, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyMs);
    QCOMPARE(host.top()->title(), title);
    // The platform id is sent as a string field of the request.
    QCOMPARE(m_demo.lastRequest(u"listGamesByPlatform"_s)
                 .value(u"fields")
                 .toObject()
                 .value(u"platform_id")
                 .toString(),
             QString::number(platform));
    if (!lobbyPath.isEmpty()) {
        auto *page = qobject_cast<GameWebController *>(host.top());
        QVERIFY(page);
        // The lobby page goes through the login-with-token address, followed by the lobby path.
        QCOMPARE(page->urlStr(), loginWithTokenURL() + lobbyPath);
        return;
    }
    auto *grid = qobject_cast<GameController *>(host.top());
    QVERIFY(grid);
    QStringList shown;
    for (const GameController::Category &type : grid->categories())
        shown << type.key + u':' + type.name;
    QCOMPARE(shown, types);
    QCOMPARE(grid->platform().id, platform);
    QCOMPARE(grid->platform().slotDefaultIdx, 0);
}

void tst_HomeController::silentReplyOpensNothingAndLeavesNoOverlay() {
    logIn();
    HomeScreenHost host(m_host);
    waitForPage(host);
    QVERIFY(m_demo.setFault(u"listGamesByPlatform"_s, u"code160"_s));
    QVERIFY(m_demo.setFault(u"listBanners"_s, u"slow"_s, -1, 3000));
    // The platform-1 cell of the category selected on arrival, found without scrolling.
    HomeFooterCell *header = nullptr;
    for (auto *each : host.footer()->collectView()->findChildren<HomeFooterCell *>())
        if (each->isVisible() && each->item() && each->item()->id == 1)
            header = each;
    QVERIFY(header);
    // Another appearance's requests are still on their way: they must not take this overlay down.
    host.switchTabAwayAndBack();
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(host.waitOverlayShown());
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"listGamesByPlatform"_s).size(), 1, replyMs);
    // The code160 games reply takes the overlay down and opens no screen.
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyMs);
    QCOMPARE(host.top(), host.screen);
    // Only once the slow banners reply has also come is the screen checked again.
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"listBanners"_s).size(), 2, replyMs);
    QCOMPARE(host.top(), host.screen);
}

void tst_HomeController::bannerActions_data() {
    QTest::addColumn<qint64>("banner");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    // _self opens a full-screen page with no title, and _blank opens a game page titled by the
    // banner. Lobby opens the platform's lobby, while an unknown target or a javascript address
    // opens nothing.
    QTest::newRow("_self") << qint64(101) << u"FullScreenWebController"_s << u"/site/events/red-packet"_s
                           << QString();
    QTest::newRow("_self with a route")
        << qint64(105) << u"FullScreenWebController"_s << u"/site/vip#/vip/rewards"_s << QString();
    QTest::newRow("_blank") << qint64(103) << u"GameWebController"_s << u"/site/events/world-cup"_s
                            << u"世界杯竞猜"_s;
    QTest::newRow("lobby") << qint64(102) << u"GameWebController"_s << u"lobby"_s << u"AG视讯旗舰厅"_s;
    QTest::newRow("unknown target") << qint64(901) << QString() << QString() << QString();
    QTest::newRow("javascript") << qint64(902) << QString() << QString() << QString();
}

void tst_HomeController::bannerActions() {
    QFETCH(qint64, banner);
    QFETCH(QString, opens);
    QFETCH(QString, address);
    QFETCH(QString, title);
    logIn();
    // With the home data set this way the demo serves ten banners, as checked after the load.
    QVERIFY(m_demo.setHomeData(-1, true));
    HomeScreenHost host(m_host);
    waitForPage(host);
    QCOMPARE(host.header()->items().size(), 10);
    HomeHeaderCell *cell = host.banner(banner);
    QVERIFY(cell);
    // Clicked at (180, 90), inside the banner's picture.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(180, 90));
    if (opens.isEmpty()) {
        QCOMPARE(host.top(), host.screen);
        QVERIFY(host.overlayTexts().isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(host.top() != host.screen, replyMs);
    QCOMPARE(QString::fromLatin1(host.top()->metaObject()->className()), opens);
    auto *page = qobject_cast<BaseWebController *>(host.top());
    // "lobby" stands for the login-with-token lobby address; the other addresses are paths on the
    // demo's base URL.
    QCOMPARE(page->urlStr(), address == u"lobby" ? loginWithTokenURL() + u"/game/lobby/1#/game/lobby"_s
                                                 : m_demo.baseUrl() + address);
    QCOMPARE(page->title(), title);
}

// A banner to a page of another host is opened, but the page gets no stored login.
void tst_HomeController::foreignBannerPageGetsNoLogin() {
    logIn();
    QVERIFY(m_demo.setHomeData(-1, true));
    HomeScreenHost host(m_host);
    waitForPage(host);
    QTest::mouseClick(host.banner(903), Qt::LeftButton, {}, QPoint(180, 90));
    auto *page = qobject_cast<FullScreenWebController *>(host.top());
    QVERIFY(page);
    // The page is opened on the other host as given.
    QCOMPARE(QUrl(page->urlStr()).host(), u"localhost"_s);
    QVERIFY(WebTest::waitForPage(page->webView(),
                                 u"document.readyState === 'complete' && "
                                 "!!document.getElementById('site-path')"_s,
                                 60000));
    // No item is stored under that key on the foreign page, so the check expects an invalid value.
    QVERIFY(!WebTest::evaluate(page->webView(), u"window.localStorage.getItem('jsonTavrix')"_s).isValid());
}

void tst_HomeController::footerIsSixtyPointsPerCategory_data() {
    QTest::addColumn<int>("categories");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
}

void tst_HomeController::footerIsSixtyPointsPerCategory() {
    QFETCH(int, categories);
    // The demo serves this many categories; 0 leaves the strip empty.
    QVERIFY(m_demo.setHomeData(categories));
    HomeScreenHost host(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"list_game_types"_s).size(), 1, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->items().isEmpty(), replyMs);
    QTRY_COMPARE_WITH_TIMEOUT(host.strip().size(), categories, replyMs);
    QTRY_COMPARE_WITH_TIMEOUT(host.screen->footerView()->height(), 60 * categories, replyMs);
    // A button is selected only when there is a category to select.
    QCOMPARE(host.footer()->selectedBtn() != nullptr, categories > 0);
}

void tst_HomeController::barWorksThroughTheAccessibilityInterface() {
    logIn();
    HomeScreenHost host(m_host);
    waitForPage(host);
    QAbstractButton *logo = host.barButton(u"标志"_s);
    QVERIFY(logo);
    // The logo item is listed for screen readers but cannot be pressed.
    QVERIFY(!logo->isEnabled());
    KitGestures::press(host.barButton(u"公告"_s));
    auto *notice = qobject_cast<NoticeController *>(host.top());
    // The assignment inside QTRY_VERIFY retries the cast until the notice screen has been pushed.
    QTRY_VERIFY(notice = qobject_cast<NoticeController *>(host.top()));
    QCOMPARE(notice->sections().size(), 3);
    // Popped without animation so that the menu item is pressed on the home screen at once.
    host.navigation->popViewControllerAnimated(false);
    KitGestures::press(host.barButton(u"菜单"_s));
    // The menu is presented over the home screen, not pushed.
    QTRY_VERIFY(qobject_cast<MenuController *>(host.screen->presentedViewController()));
}

// The categories asked for as the page appears again answer only after the member chose one: the strip stays
// on it, the grid where the member left it, and its button keeps the keyboard focus.
void tst_HomeController::lateCategoriesKeepTheChosenOne() {
    HomeScreenHost host(m_host);
    waitForPage(host);
    // The demo holds back one categories reply until released, so the member can choose a category
    // before it arrives.
    QVERIFY(m_demo.holdReplies(u"list_game_types"_s, 1));
    host.switchTabAwayAndBack();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.heldReplies(u"list_game_types"_s), 1, replyMs);
    // Index 4 is the fifth category. A QPointer becomes null if the button is deleted, so the
    // checks below would catch a rebuilt strip.
    const QPointer<HomeFooterBtn> lottery = host.strip().at(4);
    QTest::mouseClick(lottery, Qt::LeftButton);
    lottery->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), lottery.data());
    const QPointF offset = host.footer()->collectView()->contentOffset();
    // A positive offset shows that choosing the category scrolled the grid, so keeping the offset
    // means something.
    QVERIFY(offset.y() > 0);

    // The screen has drawn an answer by the time the client says it finished.
    bool answered = false;
    // Context object for the connection below, so the connection ends with this test function.
    QObject watch;
    connect(
        kit::HttpClient::shared().networkAccessManager(), &QNetworkAccessManager::finished, &watch,
        [&answered](QNetworkReply *reply) { answered |= reply->url().path().endsWith(u"list_game_types"); });
    // Exactly one held reply is released.
    QCOMPARE(m_demo.releaseReplies(u"list_game_types"_s), 1);
    QTRY_VERIFY_WITH_TIMEOUT(answered, replyMs);
    QCOMPARE(host.strip().size(), 7);
    QCOMPARE(host.footer()->selectedBtn(), lottery.data());
    QCOMPARE(host.footer()->collectView()->contentOffset(), offset);
    QCOMPARE(QApplication::focusWidget(), lottery.data());
}

// The chosen category is no longer listed when the page appears again: the strip goes to the first and says
// so in the one wording, as a toast (no room for a line beside the grid) and in the strip's description.
void tst_HomeController::aChosenCategoryThatLeavesIsTold() {
    HomeScreenHost host(m_host);
    waitForPage(host);
    // Index 5 is 捕鱼游戏, which the five-category home data no longer lists.
    QTest::mouseClick(host.strip().at(5), Qt::LeftButton);
    QCOMPARE(host.footer()->selectedBtn()->accessibleName(), u"捕鱼游戏"_s);
    QVERIFY(m_demo.setHomeData(5));
    host.switchTabAwayAndBack();
    QTRY_COMPARE_WITH_TIMEOUT(host.strip().size(), 5, replyMs);
    const QString told = u"「捕鱼游戏」已不在列表中，已改为「真人视讯」"_s;
    // The wording names the category that left and the one taken instead.
    QTRY_VERIFY(host.overlayTexts().contains(told));
    QCOMPARE(host.footer()->selectedBtn(), host.strip().first());
    QCOMPARE(host.footer()->scrollView()->accessibleDescription(), told);
    QTest::mouseClick(host.strip().at(1), Qt::LeftButton);
    // Choosing a category clears the strip's description.
    QCOMPARE(host.footer()->scrollView()->accessibleDescription(), QString());
}

// 体育赛事 lists one platform, whose tile is its category's first: the arrows reach it and Space opens it as
// a tap does.
void tst_HomeController::keysOpenAOnePlatformCategory() {
    logIn();
    HomeScreenHost host(m_host);
    waitForPage(host);
    // The window must be active for the key clicks to reach the focused widget.
    host.screens.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host.screens.window()));
    QTest::mouseClick(host.strip().at(2), Qt::LeftButton);
    kit::CollectionView *grid = host.footer()->collectView();
    grid->setFocus(Qt::TabFocusReason);
    // The id of the platform whose cell has focus, or -1 when focus is elsewhere.
    const auto focusedPlatform = [] {
        auto *cell = qobject_cast<HomeFooterCell *>(QApplication::focusWidget());
        return cell && cell->item() ? cell->item()->id : qint64(-1);
    };
    QTRY_VERIFY(focusedPlatform() > 0);
    // At most ten steps: Down while the focused id is below 4, Up while it is above.
    for (int step = 0; step < 10 && focusedPlatform() != 4; ++step)
        QTest::keyClick(QApplication::focusWidget(), focusedPlatform() < 4 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(focusedPlatform(), qint64(4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(host.top() != host.screen, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyMs);
    QCOMPARE(host.top()->title(), u"沙巴体育"_s);
    QCOMPARE(
        m_demo.lastRequest(u"listGamesByPlatform"_s).value(u"fields"_s).toObject().value(u"platform_id"_s),
        u"4"_s);
}

// The focused carousel says the banner shown by its title, as its picture is named, and a screen reader is
// told each banner the arrows turn to, both ways round.
void tst_HomeController::theFocusedCarouselSaysTheBannerShown() {
    // Created before the screen so that it records accessibility events from the start.
    AccessibleEvents events;
    HomeScreenHost host(m_host);
    waitForPage(host);
    HomeHeaderView *header = host.header();
    const QList<HomeBannerModel> banners = header->items();
    QVERIFY(banners.size() >= 3);
    QCOMPARE(banners.first().title, u"新春红包雨"_s);
    const auto heard = [header] { return AccessibleEvents::text(header); };
    const auto pictureShown = [header] {
        return AccessibleEvents::text(header->collectView()->cellForItem({0, header->currentItem()}));
    };
    QCOMPARE(heard(), u"轮播图，新春红包雨"_s);

    header->setFocus();
    // Right goes from banner 0 to 1, Left returns to 0, and a second Left wraps to the last
    // banner. Each turn must give exactly one NameChanged event.
    for (const auto &[key, banner] :
         {std::pair{Qt::Key_Right, qsizetype(1)}, std::pair{Qt::Key_Left, qsizetype(0)},
          std::pair{Qt::Key_Left, banners.size() - 1}}) {
        events.clear();
        QTest::keyClick(header, key);
        QTRY_COMPARE(heard(), u"轮播图，"_s + banners.at(banner).title);
        QCOMPARE(pictureShown(), banners.at(banner).title);
        QCOMPARE(header->pageControl()->currentPage(), banner);
        QCOMPARE(events.count(header, QAccessible::NameChanged), 1);
    }
}

QTEST_MAIN(tst_HomeController)
#include "tst_HomeController.moc"
