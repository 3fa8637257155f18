// The game grid against the demo platform: the request as the server received it, switching types, the
// refresh ended on every outcome, the tiles and the game they open.
#include "GameScreenHost.h"

#include "DemoScreenSetup.h"
#include "support/DemoPlatform.h"
#include "support/KitGestures.h"
#include "support/ReloadChecks.h"
#include "support/WebTest.h"

#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "home/view/GameWebController.h"
#include "home/viewmodel/GameBodyViewModel.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/Screen.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
// Upper bound in milliseconds for every wait on the demo platform; the replies, and the pictures a
// tile downloads, come from it asynchronously.
constexpr int replyMs = 20000;
// Request counts and last requests are always read for this one endpoint, so requests the screen
// sends to other endpoints never change the counts the tests compare.
const QString endpoint = u"listGamesByPlatformGameType"_s;
} // namespace

// Each test builds its own GameScreenHost over the shared m_host, and the demo platform is
// prepared again before each test by init().
class tst_GameController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void firstLoadAsksForTheFirstTypeFromTheStart();
    void tilesAreSquareThreeToARow();
    void tappingAnotherTypeSelectsItAndReplacesTheList();
    void tappingTheSelectedTypeReloadsIt();
    void typeTappedDuringALoadIsLoadedWhenItEnds();
    void keyboardPickKeepsTheFocusOnTheBar_data();
    void keyboardPickKeepsTheFocusOnTheBar();
    void typeListComingAgainKeepsTheChosenType_data();
    void typeListComingAgainKeepsTheChosenType();
    void beginHeaderRefreshIfIdleStartsOnlyWhenIdle();
    void gameWithoutCnPictureKeepsItsColourOnly();
    void missingTotalLeavesNoMoreToLoad();
    void typeWithoutGamesShowsAnEmptyGrid();
    void platformWithoutTypesSendsNothing();
    void everyOutcomeEndsTheRefresh_data();
    void everyOutcomeEndsTheRefresh();
    void buttonWidthRule_data();
    void buttonWidthRule();
    void ampersandInATypeNameIsText();
    void manyTypesScrollSideways();
    void tileOpensTheGameLoggedIn();
    void twoGamesOfOneCodeEachKeepTheirTile();
    void gridWorksThroughTheAccessibilityInterface();

private:
    // The count is cumulative over the whole test, not the number of new requests: after the first
    // load and one type tap it is 2.
    void waitForLoads(GameScreenHost &host, int requests);
    // Starts a pull-down whose reply the demo holds until released.
    void startHeldLoad(GameScreenHost &host, int requests);
    QString lastType() const;
    void logIn();

    // The reference below is initialised from this member, so it must stay declared after it;
    // members are built in declaration order.
    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
};

// Runs once for the process; init() then prepares the host again before every test function and
// data row.
void tst_GameController::initTestCase() {
    QVERIFY(DemoScreenSetup::initProcess(m_host));
}

void tst_GameController::init() {
    QVERIFY(DemoScreenSetup::initTest(m_host));
}

// Waiting on the request count first makes sure the new request has been sent before loaded() is
// read.
void tst_GameController::waitForLoads(GameScreenHost &host, int requests) {
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(endpoint).size(), requests, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded(), replyMs);
}

// The reply is held, so the load stays running until the caller calls releaseReplies; `requests`
// is the expected cumulative count including this held request.
void tst_GameController::startHeldLoad(GameScreenHost &host, int requests) {
    QVERIFY(m_demo.holdReplies(endpoint, 1));
    host.refresh()->beginRefreshing();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.heldReplies(endpoint), 1, replyMs);
    QCOMPARE(m_demo.requestsTo(endpoint).size(), requests);
}

// Reads fields.game_type of the newest request to the endpoint; an absent field gives an empty
// string.
QString tst_GameController::lastType() const {
    return m_demo.lastRequest(endpoint).value(u"fields").toObject().value(u"game_type").toString();
}

// Tests that open a game call this before building the host, because the game page's URL is built
// from the saved account's token.
void tst_GameController::logIn() {
    const QString token = m_demo.login();
    QVERIFY(!token.isEmpty());
    const UserAccount account{DemoPlatform::demoUser, u"10086"_s, token, UserAccount::currentTime()};
    QVERIFY(account.save());
}

// Platform 2 with the ptTypes list: the first request is for the first key, "slots", from offset
// 0, with offset and platform id sent as strings.
void tst_GameController::firstLoadAsksForTheFirstTypeFromTheStart() {
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    const QJsonObject fields = m_demo.lastRequest(endpoint).value(u"fields").toObject();
    QCOMPARE(fields.value(u"offset").toString(), u"0"_s);
    QCOMPARE(fields.value(u"platform_id").toString(), u"2"_s);
    QCOMPARE(fields.value(u"game_type").toString(), u"slots"_s);
    // 120 games of the type, the first 50 shown.
    QCOMPARE(host.screen->bodyViewModel().modelData.totalCount, 120);
    QCOMPARE(host.tileCount(), 50);
    QTRY_COMPARE(host.selectedType(), 0);
    QCOMPARE(host.typeButtons().size(), 3);
    QCOMPARE(host.typeButtons().at(1)->accessibleName(), u"捕鱼游戏"_s);
    QCOMPARE(host.tile(0)->lbl()->text(), u"财神到"_s);
    QCOMPARE(host.tile(0)->imgView()->imageUrl(), m_demo.url(u"/images/game/2/PT-slots-001.png"_s));
    // The picture downloads after the tile is shown, so the test waits for it instead of reading
    // it at once.
    QTRY_VERIFY_WITH_TIMEOUT(!host.tile(0)->imgView()->image().isNull(), replyMs);
    // The underline marks the selected type, as wide as its button.
    QWidget *underline = host.header()->underline();
    QVERIFY(underline->isVisible());
    QCOMPARE(underline->geometry().left(), host.typeButtons().at(0)->geometry().left());
    QCOMPARE(underline->width(), host.typeButtons().at(0)->width());
    QCOMPARE(underline->height(), 3);
    // geometry().bottom() is top + height − 1, so adding 1 puts the underline's lower edge exactly
    // on the bar's bottom edge.
    QCOMPARE(underline->geometry().bottom() + 1, int(GameHeaderView::barHeight));
    const QImage drawn = host.header()->grab().toImage();
    // The point (10, 1) lies inside the 3-point-high underline; it is mapped into header
    // coordinates because the grab covers the whole header.
    QCOMPARE(drawn.pixelColor(underline->mapTo(host.header(), QPoint(10, 1))), Theme::themeColor());
    QCOMPARE(drawn.pixelColor(host.typeButtons().at(1)->geometry().center()), Theme::white());
}

void tst_GameController::tilesAreSquareThreeToARow() {
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    // Three tiles and four 10-point gaps (left edge, two between tiles, right edge) share the
    // 375-point row: (375 − 40) / 3 ≈ 111.67.
    const qreal side = (375 - 40) / 3.0;
    // 54 is the 44-point header checked below plus a 10-point gap.
    QCOMPARE(host.grid()->frameForItem(kit::IndexPath::forItem(0, 0)), QRectF(10, 54, side, side));
    // The third tile is two steps of side + 10 along, ≈ 243.33; the fourth tile starts a second
    // row one step of side + 10 lower.
    QCOMPARE(host.grid()->frameForItem(kit::IndexPath::forItem(2, 0)).left(), 10 + 2 * (side + 10));
    QCOMPARE(host.grid()->frameForItem(kit::IndexPath::forItem(3, 0)).top(), 54 + side + 10);
    QCOMPARE(host.header()->height(), 44);
    // The picture takes the top 60 % of the tile; the name sits 5 points below it.
    GameBodyCell *tile = host.tile(0);
    // The picture height is truncated to an int: 111.67 × 0.6 = 67.
    QCOMPARE(tile->imgView()->height(), int(side * 0.6));
    QCOMPARE(tile->lbl()->y(), tile->imgView()->height() + 5);
}

void tst_GameController::tappingAnotherTypeSelectsItAndReplacesTheList() {
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    // The second request asks for "fishing" from offset 0; 8 tiles rather than 58 shows that the
    // list is replaced, not appended to.
    host.tapType(1);
    waitForLoads(host, 2);
    const QJsonObject fields = m_demo.lastRequest(endpoint).value(u"fields").toObject();
    QCOMPARE(fields.value(u"game_type").toString(), u"fishing"_s);
    QCOMPARE(fields.value(u"offset").toString(), u"0"_s);
    QCOMPARE(host.tileCount(), 8);
    QCOMPARE(host.tile(0)->lbl()->text(), u"捕鱼达人"_s);
    QTRY_COMPARE(host.selectedType(), 1);
    QCOMPARE(host.typeButtons().at(1)->titleColor(), Theme::themeColor());
    QCOMPARE(host.typeButtons().at(0)->titleColor(), Theme::lightGray());
    QCOMPARE(host.header()->underline()->x(), host.typeButtons().at(1)->x());
}

void tst_GameController::tappingTheSelectedTypeReloadsIt() {
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    QTRY_COMPARE(host.selectedType(), 0);
    // Tapping the type that is already selected still sends a request, again from offset 0, and
    // the same 50 tiles come back.
    host.tapType(0);
    waitForLoads(host, 2);
    QCOMPARE(m_demo.lastRequest(endpoint).value(u"fields").toObject().value(u"offset").toString(), u"0"_s);
    QCOMPARE(host.tileCount(), 50);
    QTRY_COMPARE(host.selectedType(), 0);
}

// The bar marks a type only with its games in the grid: a type tapped while another loads is asked for once
// that load has ended, not with it.
void tst_GameController::typeTappedDuringALoadIsLoadedWhenItEnds() {
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    // The held pull-down is the second request; the tap below must not add a third while it runs.
    startHeldLoad(host, 2);
    host.tapType(2);
    QCOMPARE(m_demo.requestsTo(endpoint).size(), 2);
    // Releasing the held reply ends that load; only then is the tapped type, index 2, asked for as
    // the third request.
    QCOMPARE(m_demo.releaseReplies(endpoint), 1);
    waitForLoads(host, 3);
    QCOMPARE(lastType(), u"table"_s);
    QCOMPARE(host.tileCount(), 12);
    QCOMPARE(host.tile(0)->lbl()->text(), u"百家乐"_s);
    QTRY_COMPARE(host.selectedType(), 2);
    // The screen's platform records the chosen type's index in slotDefaultIdx; the final count of
    // 3 shows no further request followed.
    QCOMPARE(host.screen->platform().slotDefaultIdx, 2);
    QCOMPARE(m_demo.requestsTo(endpoint).size(), 3);
}

// A type picked by keyboard (focused, Space) keeps the focus on its button once its games have loaded, also
// when it was picked during another type's load.
void tst_GameController::keyboardPickKeepsTheFocusOnTheBar_data() {
    // Each row runs the same keyboard pick; the second row holds a pull-down reply first, so the
    // pick is made while a load runs.
    QTest::addColumn<bool>("duringALoad");
    QTest::newRow("idle") << false;
    QTest::newRow("while a load runs") << true;
}

void tst_GameController::keyboardPickKeepsTheFocusOnTheBar() {
    QFETCH(const bool, duringALoad);
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    if (duringALoad)
        startHeldLoad(host, 2);
    // QPointer turns null if the button is destroyed, so QVERIFY(type) and the comparison below
    // show that the bar kept the same button object rather than rebuilding it.
    QPointer<SelectableTitleBtn> type = host.typeButtons().at(2);
    QVERIFY(ReloadChecks::giveFocus(type));
    QTest::keyClick(type, Qt::Key_Space);
    if (duringALoad)
        QCOMPARE(m_demo.releaseReplies(endpoint), 1);
    // When idle the pick is the second request; during a held load it is the third.
    waitForLoads(host, duringALoad ? 3 : 2);
    QCOMPARE(lastType(), u"table"_s);
    QCOMPARE(host.tileCount(), 12);
    QTRY_COMPARE(host.selectedType(), 2);
    QVERIFY(type);
    QCOMPARE(host.typeButtons().at(2), type.data());
    QCOMPARE(QApplication::focusWidget(), type.data());
}

// The choice is the type's key: the list of types set again in another order keeps it (and the focus on its
// button); a list without it chooses the first type and loads it.
void tst_GameController::typeListComingAgainKeepsTheChosenType_data() {
    // `marked` is the index expected to be selected in the new list, and `shownType` is the type
    // whose games the grid should hold.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("shownType");
    // "fishing" moves to index 2 and is kept, so no new request is sent; in the second row
    // "fishing" is missing, the first key "table" is chosen, and its 12 games are loaded as a
    // third request.
    QTest::newRow("another order") << QStringList{u"table"_s, u"slots"_s, u"fishing"_s} << 2 << u"fishing"_s;
    QTest::newRow("the chosen type gone") << QStringList{u"table"_s, u"slots"_s} << 0 << u"table"_s;
}

void tst_GameController::typeListComingAgainKeepsTheChosenType() {
    QFETCH(const QStringList, keys);
    QFETCH(const int, marked);
    QFETCH(const QString, shownType);
    const QList<GameScreenHost::Category> types = GameScreenHost::ptTypes();
    GameScreenHost host(m_host, types, 2);
    waitForLoads(host, 1);
    host.tapType(1);
    waitForLoads(host, 2);
    QVERIFY(ReloadChecks::giveFocus(host.typeButtons().at(1)));

    QList<GameScreenHost::Category> again;
    // Every key in the data rows is one of ptTypes' keys, so the search always finds an entry to
    // dereference.
    for (const QString &key : keys)
        again.append(
            *std::find_if(types.begin(), types.end(), [&](const auto &type) { return type.key == key; }));
    host.screen->setCategories(again);
    // Only the row whose shown type is still "fishing" keeps the choice; the others fall back and
    // load again.
    const bool kept = shownType == u"fishing"_s;
    waitForLoads(host, kept ? 2 : 3);
    QCOMPARE(lastType(), shownType);
    QCOMPARE(host.tileCount(), kept ? 8 : 12);
    QTRY_COMPARE(host.selectedType(), marked);
    QCOMPARE(host.screen->platform().slotDefaultIdx, marked);
    QCOMPARE(host.typeButtons().size(), keys.size());
    // A type that is gone is told, to the eye and on the bar to the ear.
    const QString told = u"「捕鱼游戏」已不在列表中，已改为「桌面游戏」"_s;
    QCOMPARE(m_host.overlayTexts().contains(told), !kept);
    QCOMPARE(host.header()->scrollView()->accessibleDescription(), kept ? QString() : told);
    // The focus follows the type to its new button, or stays on the bar when the type is gone.
    QWidget *focused = QApplication::focusWidget();
    // In both cases the focus stays inside the header; only a kept type pins it to the exact
    // button at its new index.
    QVERIFY(focused && host.header()->isAncestorOf(focused));
    if (kept)
        QCOMPARE(focused, host.typeButtons().at(marked));
}

void tst_GameController::beginHeaderRefreshIfIdleStartsOnlyWhenIdle() {
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    // The demo is set to slow the next reply, so the refresh is still running when the two later
    // calls arrive.
    QVERIFY(m_demo.setFault(endpoint, u"slow"_s, 1, 1500));
    host.screen->beginHeaderRefreshIfIdle();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(endpoint).size(), 2, replyMs);
    QVERIFY(host.refresh()->isRefreshing());
    // Both calls come while the refresh runs, so neither may send a request; the count stays at 2
    // after the load ends.
    host.screen->beginHeaderRefreshIfIdle();
    host.screen->beginHeaderRefreshIfIdle();
    waitForLoads(host, 2);
    QCOMPARE(m_demo.requestsTo(endpoint).size(), 2);
}

void tst_GameController::gameWithoutCnPictureKeepsItsColourOnly() {
    // Platform 3 with a single "table" type; in the demo's reply the third game has no picture
    // URL.
    GameScreenHost host(m_host, {{u"table"_s, u"桌面游戏"_s}}, 3, u"MG电子"_s);
    waitForLoads(host, 1);
    QCOMPARE(host.tileCount(), 6);
    // The empty picture URL is kept as it is in the model, and the tile gets no name, no image and
    // no image URL.
    QCOMPARE(host.screen->bodyViewModel().modelData.items.at(2).imageURL, QString());
    GameBodyCell *bare = host.tile(2);
    QCOMPARE(bare->lbl()->text(), QString());
    QVERIFY(bare->imgView()->image().isNull());
    QVERIFY(bare->imgView()->imageUrl().isEmpty());
    // Where the picture would be, the tile shows its own colour.
    const QPoint pictureMiddle = bare->imgView()->mapTo(bare, bare->imgView()->rect().center());
    QCOMPARE(bare->grab().toImage().pixelColor(pictureMiddle), bare->placeholderColor());
    // The neighbouring tile still has its name, so the empty tile is caused by that one item only.
    QVERIFY(!host.tile(1)->lbl()->text().isEmpty());
    // The tile still opens nothing wrong: it holds no game of its own.
    QVERIFY(!bare->item());
}

void tst_GameController::missingTotalLeavesNoMoreToLoad() {
    // The reply carries no total, so totalCount stays 0 even though 50 tiles are shown; it is not
    // taken from the number of tiles.
    QVERIFY(m_demo.omitGameCountTotal());
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    QCOMPARE(host.screen->bodyViewModel().modelData.totalCount, 0);
    QCOMPARE(host.tileCount(), 50);
}

void tst_GameController::typeWithoutGamesShowsAnEmptyGrid() {
    // The "arcade" type returns no games: the grid is empty but the type is still marked as
    // selected.
    GameScreenHost host(m_host, {{u"arcade"_s, u"街机游戏"_s}}, 3, u"MG电子"_s);
    waitForLoads(host, 1);
    QCOMPARE(host.tileCount(), 0);
    QTRY_COMPARE(host.selectedType(), 0);
}

void tst_GameController::platformWithoutTypesSendsNothing() {
    GameScreenHost host(m_host, {}, 2);
    // host.refresh() is checked first, so the wait never reads a refresh control that does not
    // exist yet.
    QTRY_VERIFY_WITH_TIMEOUT(host.refresh() && host.refresh()->isRefreshing(), replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded(), replyMs);
    // With no types there is nothing to ask for: the refresh starts and ends without a single
    // request, and the underline stays hidden.
    QCOMPARE(m_demo.requestsTo(endpoint).size(), 0);
    QCOMPARE(host.tileCount(), 0);
    QVERIFY(host.typeButtons().isEmpty());
    QVERIFY(!host.header()->underline()->isVisible());
    // A pull-down again asks for nothing.
    host.screen->beginHeaderRefreshIfIdle();
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded(), replyMs);
    QCOMPARE(m_demo.requestsTo(endpoint).size(), 0);
}

void tst_GameController::everyOutcomeEndsTheRefresh_data() {
    // Each row names a fault the demo applies to the next reply of the endpoint, here the load for
    // the tapped type.
    QTest::addColumn<QString>("fault");
    QTest::newRow("code 1, silent") << u"code1"_s;
    QTest::newRow("code 160, silent") << u"code160"_s;
    QTest::newRow("not JSON") << u"nonjson"_s;
    QTest::newRow("result not an object") << u"array"_s;
    QTest::newRow("server error") << u"http500env"_s;
}

void tst_GameController::everyOutcomeEndsTheRefresh() {
    QFETCH(QString, fault);
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    QVERIFY(m_demo.setFault(endpoint, fault));
    host.tapType(1);
    // The failed request still counts as the second one, and loaded() becoming true shows that the
    // refresh ended.
    waitForLoads(host, 2);
    // The list stays as it was, and the mark on the type it shows.
    QCOMPARE(host.tileCount(), 50);
    QTRY_COMPARE(host.selectedType(), 0);
    // Neither the selection nor slotDefaultIdx moves to the tapped type, because its games never
    // arrived.
    QCOMPARE(host.screen->platform().slotDefaultIdx, 0);
}

void tst_GameController::buttonWidthRule_data() {
    // The rows fit width = max(title + 20, screen width / 4 − 7.5): at 375, a 66-point title gives
    // max(86, 86.25) = 86.25; at 414, a 90-point title gives max(110, 96) = 110.
    QTest::addColumn<qreal>("screenWidth");
    QTest::addColumn<qreal>("titleWidth");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("wide title") << 375.0 << 100.0 << 120.0;
    QTest::newRow("short title, a quarter of the row") << 375.0 << 20.0 << 86.25;
    QTest::newRow("just under the quarter") << 375.0 << 66.0 << 86.25;
    QTest::newRow("wider screen") << 414.0 << 40.0 << 96.0;
    QTest::newRow("wider screen, wide title") << 414.0 << 90.0 << 110.0;
}

void tst_GameController::buttonWidthRule() {
    QFETCH(qreal, screenWidth);
    QFETCH(qreal, titleWidth);
    QFETCH(qreal, expected);
    // The screen bounds are global; they are restored before QCOMPARE because a failing comparison
    // returns at once and would leave the changed bounds for later tests.
    const QSizeF before = kit::Screen::bounds();
    kit::Screen::setBounds(QSizeF(screenWidth, 812));
    const qreal width = GameHeaderView::buttonWidth(titleWidth);
    kit::Screen::setBounds(before);
    QCOMPARE(width, expected);
}

void tst_GameController::ampersandInATypeNameIsText() {
    GameScreenHost host(m_host, {{u"slots"_s, u"老虎机&水果"_s}, {u"table"_s, u"桌面游戏"_s}}, 2);
    waitForLoads(host, 1);
    SelectableTitleBtn *button = host.typeButtons().at(0);
    QCOMPARE(button->accessibleName(), u"老虎机&水果"_s);
    // In button text a single & marks a shortcut, so it is doubled to show as a literal ampersand,
    // while the accessible name keeps the name as given.
    QCOMPARE(button->text(), u"老虎机&&水果"_s);
}

void tst_GameController::manyTypesScrollSideways() {
    QList<GameScreenHost::Category> types = GameScreenHost::ptTypes();
    // Six types are wider than the 375-point row, so the bar has to scroll.
    types += {{u"chess"_s, u"棋牌游戏"_s}, {u"sports"_s, u"体育赛事"_s}, {u"lottery"_s, u"彩票游戏"_s}};
    GameScreenHost host(m_host, types, 2);
    waitForLoads(host, 1);
    const QList<SelectableTitleBtn *> buttons = host.typeButtons();
    QCOMPARE(buttons.size(), 6);
    // Buttons touch, each at least a quarter of the row less its margins.
    for (int i = 1; i < buttons.size(); ++i)
        QCOMPARE(buttons.at(i)->x(), buttons.at(i - 1)->geometry().right() + 1);
    QCOMPARE(buttons.first()->width(), qFloor(GameHeaderView::buttonWidth(u"电子游艺"_s)));
    // The title overload gives a width whose floor is the button's width; at 375 points it is at
    // least floor(86.25) = 86.
    QVERIFY(buttons.first()->width() >= 86);
    // The content width ends exactly at the last button's right edge, and it exceeds the 375-point
    // screen.
    QCOMPARE(qFloor(host.header()->scrollView()->contentSize().width()),
             buttons.last()->geometry().right() + 1);
    QVERIFY(host.header()->scrollView()->contentSize().width() > 375);
}

void tst_GameController::tileOpensTheGameLoggedIn() {
    logIn();
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    // The tile at index 1 opens "PT-slots-002" under platform 2, as a third view controller pushed
    // on the navigation stack.
    host.tapTile(1);
    QTRY_COMPARE(host.navigation->viewControllers().size(), 3);
    auto *page = qobject_cast<GameWebController *>(host.navigation->topViewController());
    QVERIFY(page);
    QCOMPARE(page->title(), u"PT电子"_s);
    // The page loads the token login address with the game path after it; the login then moves the
    // web view on to the game itself.
    QCOMPARE(page->urlStr(), loginWithTokenURL() + u"/game/play/2/PT-slots-002#/game/play"_s);
    QVERIFY(page->urlStr().startsWith(m_demo.baseUrl() + u"/iframe/auth/login_with_token/"_s));
    // The hand-off takes the page to the game.
    QVERIFY(
        WebTest::waitUntil([&] { return page->webView()->url().path() == u"/game/play/2/PT-slots-002"_s; }));
}

// Two games sent under one code are two tiles, told apart by the grid by their turn under their code: the
// focus on the second stays on it across a reload that keeps both, and Space opens the second game, never
// the first.
void tst_GameController::twoGamesOfOneCodeEachKeepTheirTile() {
    // The demo repeats game codes in its reply, so the first two tiles come back with the same key
    // for the grid.
    QVERIFY(m_demo.repeatGameCodes());
    logIn();
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    // The window is activated before the focus checks so that the focus and the Space key press
    // reach the tile.
    m_host.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.window()));
    const QString first = host.screen->keyForItem(host.grid(), kit::IndexPath::forItem(0, 0));
    QCOMPARE(host.screen->keyForItem(host.grid(), kit::IndexPath::forItem(1, 0)), first);
    const QPointer<GameBodyCell> second = host.tile(1);
    const QString name = second->lbl()->text();
    QVERIFY(ReloadChecks::giveFocus(second));
    host.refresh()->beginRefreshing();
    waitForLoads(host, 2);
    // After a reload that returns both games, index 1 is still the same cell object, with its
    // focus and its name unchanged.
    QCOMPARE(host.tile(1), second.data());
    QVERIFY(second->hasFocus());
    QCOMPARE(second->lbl()->text(), name);
    QTest::keyClick(second, Qt::Key_Space);
    QTRY_COMPARE(host.navigation->viewControllers().size(), 3);
    auto *page = qobject_cast<GameWebController *>(host.navigation->topViewController());
    QVERIFY(page);
    // The second game opens, not the first: the URL ends in PT-slots-002.
    QCOMPARE(page->urlStr(), loginWithTokenURL() + u"/game/play/2/PT-slots-002#/game/play"_s);
}

void tst_GameController::gridWorksThroughTheAccessibilityInterface() {
    logIn();
    GameScreenHost host(m_host, GameScreenHost::ptTypes(), 2);
    waitForLoads(host, 1);
    // Reads the button's name through Qt's accessibility interface, as assistive tools see it;
    // KitGestures::press then triggers the button.
    QAccessibleInterface *type = QAccessible::queryAccessibleInterface(host.typeButtons().at(2));
    QCOMPARE(type->text(QAccessible::Name), u"桌面游戏"_s);
    KitGestures::press(host.typeButtons().at(2));
    // Pressing the third type sends the second request, for "table".
    waitForLoads(host, 2);
    QCOMPARE(m_demo.lastRequest(endpoint).value(u"fields").toObject().value(u"game_type").toString(),
             u"table"_s);
    QTRY_COMPARE(host.selectedType(), 2);

    GameBodyCell *tile = host.tile(0);
    // The tile's accessible name is its game's name, and pressing it opens the game page like a
    // tap.
    QCOMPARE(QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name), u"百家乐"_s);
    KitGestures::press(tile);
    QTRY_COMPARE(host.navigation->viewControllers().size(), 3);
    QVERIFY(qobject_cast<GameWebController *>(host.navigation->topViewController()));
}

// Because the class is declared in this .cpp file, the moc output for it is included at the end.
QTEST_MAIN(tst_GameController)
#include "tst_GameController.moc"
