/*
 * Drives the account history screen through a ScreenHost and its demo backend, tapping the type
 * and platform sheets, the date panel and the buttons, and checks the getPlayerReports and
 * listGamePlatforms requests sent along with the rows, boxes and labels shown. Each test starts
 * from a reset, logged-in host, and helpers count queries, read the last query's fields, and pick
 * a type or a platform the way a tap does. A helper knows a reply has been handled when the view
 * model's shared-pointer use count falls back to the screen's own reference plus the probe's.
 * Held, slow and failing replies set up the orders under test: late replies, a list coming twice,
 * failed loads and long replies.
 */
#include "support/KeyboardWalk.h"
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/view/ProgressHUDSpinner.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/form/DatePanel.h"
#include "app/viewmodel/LocalRequestable.h"
#include "history/view/AccountHistoryBaseLabel.h"
#include "history/view/AccountHistoryController.h"
#include "history/view/AccountHistoryDateTextField.h"
#include "history/view/AccountHistoryGameCell.h"
#include "history/view/AccountHistoryGameTotalCell.h"
#include "history/view/AccountHistoryHeaderView.h"
#include "history/view/AccountHistorySectionHeaderView.h"
#include "history/view/SelectPlatformBodyCell.h"
#include "history/view/SelectPlatformButton.h"
#include "history/view/SelectPlatformController.h"
#include "history/view/TransferTypeController.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "history/viewmodel/SelectPlatformBodyViewModel.h"
#include "history/viewmodel/TransferTypeBodyViewModel.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/TableView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Formats today through DatePanel, so the expected value is in the same text form the query and
// the header carry.
QString today() {
    return DatePanel::dateText(QDate::currentDate());
}

// A game record with only its platform and a real bet amount; gameBoxHeights groups these by
// platform to size the totals box.
AccountHistoryBodyModel gameRecord(const QString &platform) {
    AccountHistoryBodyModel record;
    record.gamePlatform = platform;
    record.realBetAmount = u"10"_s;
    return record;
}

} // namespace

// The host is started once for the whole run, then reset and logged in before every test, so held
// replies, faults and counted requests of one test never reach the next.
class tst_AccountHistoryController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() {
        QVERIFY(m_host.reset());
        m_host.logIn();
    }
    // Clears the bundle root that missingTypesSendNothing points at an empty folder, so later
    // tests read the normal bundle again.
    void cleanup() { LocalBundle::setRoot({}); }

    void firstQueryThenPlatforms();
    void typeSheetSwitchesAndDropsALateReply();
    void gameBoxHeights_data();
    void gameBoxHeights();
    void otherTypesStopAboveTheTabBar();
    void pickedPlatformTitlesTheButtonAndFiltersEveryType();
    void failedQueriesLeaveTheTitleRow_data();
    void failedQueriesLeaveTheTitleRow();
    void loadingSignUntilTheRowsShow_data();
    void loadingSignUntilTheRowsShow();
    void totalBeyondTheRangeShowsUnknown();
    void failedPlatformListAsksAgain();
    void lateFirstListKeepsThePick();
    void listComingAgainKeepsThePickById_data();
    void listComingAgainKeepsThePickById();
    void pickInASheetOverAnOlderList();
    void aPlatformWithoutAnIdIsNotAll();
    void missingTypesSendNothing();
    void datePanelWithAFixedToday();
    void datePanelOpenedWhileTheScreenLoadsTakesTheDateShown_data();
    void datePanelOpenedWhileTheScreenLoadsTakesTheDateShown();
    void rowWidgetsStayFewWhileScrolling();
    void controlsThroughAccessibility();

private:
    // The screen is created with new and handed to the host to show; a clock given here is set
    // before showing, so even the first query and the header's first dates use it.
    AccountHistoryController *showScreen(std::function<QDate()> clock = {}) {
        auto *screen = new AccountHistoryController();
        if (clock)
            screen->setClock(std::move(clock));
        m_host.show(screen);
        return screen;
    }
    // Reads the fields object of the newest getPlayerReports request, which is what the tests
    // compare type, dates and platform id against.
    QJsonObject lastQuery() const {
        return m_host.demo.lastRequest(u"getPlayerReports"_s).value(u"fields").toObject();
    }
    // Tests take this before an action and compare after it to tell whether the action sent
    // exactly one query.
    int queries() const { return int(m_host.demo.requestsTo(u"getPlayerReports"_s).size()); }
    // Picks a type in the sheet as a tap does, and waits for its records.
    void pickType(AccountHistoryController *screen, int row);
    // The list arrives by its own request after the screen opens, so the test has to wait for it
    // before any pick.
    void waitForPlatforms(AccountHistoryController *screen) { QTRY_VERIFY(!screen->platforms().isEmpty()); }
    // Picks a platform in the sheet as a tap does, and waits until its query has been answered, so that the
    // next query is the last the platform sees.
    void pickPlatform(AccountHistoryController *screen, const QString &code);
    // Opens the screen with the platform list held back twice: the first list (as seeded) asked as the
    // screen opens, a second one, of `ids`, asked by a tap on the platform button over the game records.
    AccountHistoryController *showWithTwoListsHeld(const QList<int> &ids);
    // Lets the oldest held platform list go and waits until the screen has handled it.
    void releaseList(AccountHistoryController *screen);
    // A date confirmed in the header, and its query sent.
    void confirmDate(AccountHistoryController *screen);
    // With ticked set, keeps only the platforms marked selected, so {PT} means PT alone carries
    // the tick.
    static QStringList codes(const QList<AccountHistoryController::Platform> &platforms, bool ticked = false);

    // Holds the demo backend whose requests, held replies and faults every test reads and sets.
    ScreenHost m_host;
};

// The count is taken before the sheet opens, so the wait below needs exactly one new query. Other
// tests show row 5 is the game type and row 1 is deposit.
void tst_AccountHistoryController::pickType(AccountHistoryController *screen, int row) {
    const int before = queries();
    QTest::mouseClick(screen->headerView()->typeBtn(), Qt::LeftButton);
    auto *sheet = qobject_cast<TransferTypeController *>(screen->presentedViewController());
    QVERIFY(sheet);
    sheet->tableView()->selectRow(kit::IndexPath::forRow(row, 0));
    QTRY_VERIFY(!screen->presentedViewController());
    QTRY_COMPARE(queries(), before + 1);
    // A request in flight holds its view model; the screen alone holds it once the reply is handled.
    QTRY_COMPARE(screen->bodyViewModel().shared_from_this().use_count(), 2);
}

// The row is found by system code in the sheet's own items, so the tests do not depend on list
// order; the sheet's table must be half the screen high. When the pick sends no query the use
// count is already 2 and the wait ends at once.
void tst_AccountHistoryController::pickPlatform(AccountHistoryController *screen, const QString &code) {
    QTest::mouseClick(screen->selectPlatformBtn(), Qt::LeftButton);
    auto *sheet = qobject_cast<SelectPlatformController *>(screen->presentedViewController());
    QVERIFY(sheet);
    QCOMPARE(sheet->tableView()->height(), int(screenHeight() * 0.5));
    const int row = int(codes(sheet->items).indexOf(code));
    QVERIFY2(row >= 0, qPrintable(code));
    sheet->tableView()->selectRow(kit::IndexPath::forRow(row, 0));
    QTRY_VERIFY(!screen->presentedViewController());
    QTRY_COMPARE(screen->bodyViewModel().shared_from_this().use_count(), 2);
}

// Order of steps: hold two list replies, show the screen (its first list request is held), wait
// until it is held, then change the demo list to ids so the second reply, made when its request
// arrives, carries them. With the game type picked and no list handled yet, a tap on the platform
// button opens no sheet and asks again. Any failing step returns null, which callers check with
// QVERIFY.
AccountHistoryController *tst_AccountHistoryController::showWithTwoListsHeld(const QList<int> &ids) {
    const QString platforms = u"listGamePlatforms"_s;
    if (!m_host.demo.holdReplies(platforms, 2))
        return nullptr;
    AccountHistoryController *screen = showScreen();
    // A held reply is made as its request arrives: the platform changes its list after the first.
    if (!QTest::qWaitFor([&] { return m_host.demo.heldReplies(platforms) == 1; }) ||
        !m_host.demo.listGamePlatforms(ids))
        return nullptr;
    pickType(screen, 5);
    QTest::mouseClick(screen->selectPlatformBtn(), Qt::LeftButton);
    if (screen->presentedViewController() ||
        !QTest::qWaitFor([&] { return m_host.demo.heldReplies(platforms) == 2; }))
        return nullptr;
    return screen;
}

// Releases exactly one held reply; the QCOMPARE fails if none was held.
void tst_AccountHistoryController::releaseList(AccountHistoryController *screen) {
    QCOMPARE(m_host.demo.releaseReplies(u"listGamePlatforms"_s, 1), 1);
    // A load in flight holds its view model; the screen alone holds it once every answer has been handled.
    const qsizetype handled = m_host.demo.heldReplies(u"listGamePlatforms"_s) + 2;
    QTRY_COMPARE(screen->platformViewModel().shared_from_this().use_count(), handled);
}

// Focus comes first because the date panel belongs to the field; confirm then sends one query with
// the panel's dates.
void tst_AccountHistoryController::confirmDate(AccountHistoryController *screen) {
    const int before = queries();
    screen->headerView()->dateTextField()->setFocus();
    screen->headerView()->dateTextField()->datePanel()->confirm();
    QTRY_COMPARE(queries(), before + 1);
}

QStringList tst_AccountHistoryController::codes(const QList<AccountHistoryController::Platform> &platforms,
                                                bool ticked) {
    QStringList codes;
    for (const auto &platform : platforms) {
        if (!ticked || platform->isSelected)
            codes << platform->systemCode;
    }
    return codes;
}

// Before the list of platforms is needed, the first query goes out for cashback with today at both
// ends. The default x tells a missing key from the empty platform id that means all platforms: an
// empty string compares equal to QString(), a missing key gives x.
void tst_AccountHistoryController::firstQueryThenPlatforms() {
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(queries(), 1);
    const QJsonObject fields = lastQuery();
    QCOMPARE(fields.value(u"trans_type").toString(), u"cashback"_s);
    QCOMPARE(fields.value(u"time_from").toString(), today());
    QCOMPARE(fields.value(u"time_to").toString(), today());
    QCOMPARE(fields.value(u"game_platform_id").toString(u"x"_s), QString());
    // The first records fill one row in a box 100 high; the platform button, the totals box and
    // both connector views stay hidden outside the game type.
    QTRY_COMPARE(screen->mainTableView()->numberOfRows(0), 1);
    QCOMPARE(screen->mainScrollView()->height(), 100);
    QCOMPARE(screen->headerView()->typeBtn()->text(), u"返水历史"_s);
    QVERIFY(screen->selectPlatformBtn()->isHidden());
    QVERIFY(screen->gameScrollView()->isHidden());
    QVERIFY(screen->main2GameLeftView()->isHidden() && screen->main2GameRightView()->isHidden());
    QCOMPARE(screen->mainTableView()->width(), int(screen->mainTransType().maxX));

    // The list shown starts with 全部, selected and taken as the current pick, and holds the demo's
    // platform with id 5; its arrival sends no query, so the count stays at 1.
    waitForPlatforms(screen);
    const QList<SelectPlatformController::Platform> &platforms = screen->platforms();
    QCOMPARE(platforms.first()->systemCode, u"全部"_s);
    QVERIFY(platforms.first()->isSelected);
    QCOMPARE(screen->selectedPlatformModel(), platforms.first());
    QStringList ids;
    for (const auto &platform : platforms)
        ids << platform->id;
    QVERIFY2(ids.contains(u"5"_s), qPrintable(ids.join(u',')));
    QCOMPARE(queries(), 1);
}

// A slow answer to the first type arrives after the game records: it is dropped, and the game rows stay.
void tst_AccountHistoryController::typeSheetSwitchesAndDropsALateReply() {
    // Delays one getPlayerReports reply by 1500 ms, so the cashback answer comes after the switch
    // to the game type.
    QVERIFY(m_host.demo.setFault(u"getPlayerReports"_s, u"slow"_s, 1, 1500));
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(queries(), 1);
    // A weak pointer to the first query's view model: it expires once that model has been let go,
    // which shows that the slow reply has been handled.
    const std::weak_ptr<NetworkBaseable> firstQuery = screen->bodyViewModel().shared_from_this();

    QTest::mouseClick(screen->headerView()->typeBtn(), Qt::LeftButton);
    auto *sheet = qobject_cast<TransferTypeController *>(screen->presentedViewController());
    QVERIFY(sheet);
    // The type sheet has six rows in a table 300 high whose bottom edge meets the bottom of the
    // sheet view.
    QCOMPARE(sheet->tableView()->numberOfRows(0), 6);
    QCOMPARE(sheet->tableView()->height(), 300);
    QCOMPARE(sheet->tableView()->geometry().bottom() + 1, sheet->view()->height());
    sheet->tableView()->selectRow(kit::IndexPath::forRow(5, 0));
    QTRY_VERIFY(!screen->presentedViewController());
    QCOMPARE(screen->headerView()->typeBtn()->text(), u"游戏历史"_s);
    QVERIFY(!screen->selectPlatformBtn()->isHidden());
    // The game type shows two rows and two totals (one platform and the 总 row), in a totals box
    // 150 high.
    QTRY_COMPARE(screen->mainTableView()->numberOfRows(0), 2);

    QTRY_VERIFY(firstQuery.expired()); // the slow reply has been handled
    QVERIFY(screen->loadingSign()->isHidden());
    QCOMPARE(screen->mainTransType().key, u"game"_s);
    QCOMPARE(screen->mainTableView()->numberOfRows(0), 2);
    QVERIFY(qobject_cast<AccountHistoryGameCell *>(
        screen->mainTableView()->cellForRow(kit::IndexPath::forRow(0, 0))));
    QCOMPARE(screen->games().size(), 2);
    QCOMPARE(screen->games().last().gamePlaform, u"总"_s);
    QCOMPARE(screen->gameScrollView()->height(), 150);
    QVERIFY(!screen->main2GameLeftView()->isHidden());
}

// The expected heights follow a 50-high title plus 50 per row, with a cap: 4 records give 50 + 200
// = 250, and 10 records stay at 250. The totals have one row per platform plus the total row: 1
// platform gives 2 rows and 150, 3 platforms would reach 250 but stay at 200.
void tst_AccountHistoryController::gameBoxHeights_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("platforms");
    QTest::addColumn<int>("recordBox");
    QTest::addColumn<int>("totalsBox");
    QTest::newRow("no records") << 0 << 0 << 50 << 100;
    QTest::newRow("4 records, 1 platform") << 4 << 1 << 250 << 150;
    QTest::newRow("10 records, 2 platforms") << 10 << 2 << 250 << 200;
    QTest::newRow("10 records, 3 platforms") << 10 << 3 << 250 << 200;
}

// Sets the records and their totals on the view model directly and calls showReports, so only the
// layout is measured, not a reply.
void tst_AccountHistoryController::gameBoxHeights() {
    QFETCH(int, records);
    QFETCH(int, platforms);
    QFETCH(int, recordBox);
    QFETCH(int, totalsBox);
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(queries(), 1);
    pickType(screen, 5);
    QTRY_COMPARE(screen->games().size(), 2);
    QList<AccountHistoryBodyModel> list;
    for (int i = 0; i < records; ++i)
        list << gameRecord(u"P%1"_s.arg(i % platforms));
    screen->bodyViewModel().modelData = list;
    screen->bodyViewModel().totals = AccountHistoryGameModel::totalsOf(list);
    screen->showReports();
    QCOMPARE(screen->mainScrollView()->height(), recordBox);
    QCOMPARE(screen->mainTableView()->height(), recordBox);
    QCOMPARE(screen->gameScrollView()->height(), totalsBox);
    // geometry().bottom() + 1 is the first pixel under the record box: the totals box sits 15
    // below it, and the left connector view starts 7 above it.
    QCOMPARE(screen->gameScrollView()->y(), screen->mainScrollView()->geometry().bottom() + 1 + 15);
    QCOMPARE(screen->main2GameLeftView()->y(), screen->mainScrollView()->geometry().bottom() + 1 - 7);
    QCOMPARE(screen->gameTableView()->numberOfRows(0), platforms + 1);
}

// Forty deposit records run past any cap: the box grows down to the top of the tab bar, and the
// totals box stays hidden.
void tst_AccountHistoryController::otherTypesStopAboveTheTabBar() {
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(queries(), 1);
    pickType(screen, 1);
    QTRY_COMPARE(screen->mainTableView()->numberOfRows(0), 1);
    screen->bodyViewModel().modelData = QList<AccountHistoryBodyModel>(40);
    screen->showReports();
    const int top = screen->mainScrollView()->y();
    QCOMPARE(screen->mainScrollView()->height(), int(screenHeight() - tabBarHeight() - top));
    QVERIFY(screen->gameScrollView()->isHidden());
}

// The button starts 125 wide; after picking AG its width is the text's advance plus 26, within a
// pixel, and it stays centred on the screen.
void tst_AccountHistoryController::pickedPlatformTitlesTheButtonAndFiltersEveryType() {
    AccountHistoryController *screen = showScreen();
    waitForPlatforms(screen);
    pickType(screen, 5);
    SelectPlatformButton *button = screen->selectPlatformBtn();
    QCOMPARE(button->width(), 125);

    pickPlatform(screen, u"AG"_s);
    QTRY_COMPARE(lastQuery().value(u"game_platform_id").toString(), u"1"_s);
    QCOMPARE(lastQuery().value(u"trans_type").toString(), u"game"_s);
    QCOMPARE(button->text(), u"AG"_s);
    const int expected = int(QFontMetricsF(button->font()).horizontalAdvance(u"AG"_s) + 26);
    QVERIFY(qAbs(button->width() - expected) <= 1);
    QVERIFY(qAbs(button->geometry().center().x() - screenWidth() / 2) <= 1);
    QCOMPARE(codes(screen->platforms(), true), QStringList{u"AG"_s});

    // The filter stays with another type, and a second pick of the same platform keeps its tick.
    pickType(screen, 1);
    QCOMPARE(lastQuery().value(u"trans_type").toString(), u"deposit"_s);
    QCOMPARE(lastQuery().value(u"game_platform_id").toString(), u"1"_s);
    pickType(screen, 5);
    pickPlatform(screen, u"AG"_s);
    QCOMPARE(codes(screen->platforms(), true), QStringList{u"AG"_s});
    QVERIFY(screen->selectedPlatformModel()->isSelected);
    // Picking 全部 sends the empty platform id again and puts 全部 back on the button.
    pickPlatform(screen, u"全部"_s);
    QTRY_COMPARE(lastQuery().value(u"game_platform_id").toString(u"x"_s), QString());
    QCOMPARE(button->text(), u"全部"_s);
}

void tst_AccountHistoryController::failedQueriesLeaveTheTitleRow_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("failure") << u"failure"_s;
    QTest::newRow("no envelope") << u"nonjson"_s;
}

// The fault is set once the first query has been answered, so only the game query fails, either
// with error 101 or with a reply that is not JSON.
void tst_AccountHistoryController::failedQueriesLeaveTheTitleRow() {
    QFETCH(QString, fault);
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(screen->mainTableView()->numberOfRows(0), 1);
    if (fault == u"failure")
        QVERIFY(m_host.demo.setFailure(u"getPlayerReports"_s, 101, u"查询失败"_s, 1));
    else
        QVERIFY(m_host.demo.setFault(u"getPlayerReports"_s, fault, 1));
    pickType(screen, 5);
    // Nothing is left but the title row: no records, a box 50 high, and the section header still
    // showing its first title.
    QCOMPARE(screen->mainTableView()->numberOfRows(0), 0);
    QCOMPARE(screen->mainScrollView()->height(), 50);
    auto *titles = qobject_cast<AccountHistorySectionHeaderView *>(
        screen->mainTableView()->findChild<AccountHistorySectionHeaderView *>());
    QVERIFY(titles);
    QCOMPARE(titles->titleLabels().first()->text(), u"时间"_s);
    // No total of records that never arrived, and no empty totals box in its place.
    QVERIFY(screen->games().isEmpty());
    QCOMPARE(screen->gameTableView()->numberOfRows(0), 0);
    QVERIFY(screen->gameScrollView()->isHidden());
    QVERIFY(screen->main2GameLeftView()->isHidden() && screen->main2GameRightView()->isHidden());
    QVERIFY(screen->loadingSign()->isHidden());
}

// The app's spinner stands under the record box from the query until its rows are shown: while the request
// is out, and while a long reply is mapped and summed after it arrived.
void tst_AccountHistoryController::loadingSignUntilTheRowsShow_data() {
    // One row slows the reply by 800 ms with no added records; the other adds 20000 records with
    // no delay, so the time goes into mapping and summing them.
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("slowMs");
    QTest::newRow("a slow answer") << 0 << 800;
    QTest::newRow("a long reply") << 20000 << 0;
}

// The spinner must be showing right after the row is picked, before the sheet has gone, under the
// record box, with the totals box hidden.
void tst_AccountHistoryController::loadingSignUntilTheRowsShow() {
    QFETCH(int, records);
    QFETCH(int, slowMs);
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(screen->mainTableView()->numberOfRows(0), 1);
    QVERIFY(screen->loadingSign()->isHidden());
    QVERIFY(m_host.demo.addHistoryRecords(u"game"_s, records));
    if (slowMs > 0)
        QVERIFY(m_host.demo.setFault(u"getPlayerReports"_s, u"slow"_s, 1, slowMs));
    const int before = queries();
    QTest::mouseClick(screen->headerView()->typeBtn(), Qt::LeftButton);
    auto *sheet = qobject_cast<TransferTypeController *>(screen->presentedViewController());
    QVERIFY(sheet);
    sheet->tableView()->selectRow(kit::IndexPath::forRow(5, 0));
    QVERIFY(qobject_cast<ProgressHUDSpinner *>(screen->loadingSign()));
    QVERIFY(screen->loadingSign()->isVisible());
    QVERIFY(screen->loadingSign()->y() > screen->mainScrollView()->geometry().bottom());
    QVERIFY(screen->gameScrollView()->isHidden());
    bool bare = false; // no rows and no sign at one look
    // Polled by QTRY: bare turns true if any look finds neither rows nor the spinner, and stays
    // true afterwards.
    const auto rowsShown = [&] {
        const bool shown = screen->mainTableView()->numberOfRows(0) > 0;
        bare = bare || (!shown && screen->loadingSign()->isHidden());
        return shown;
    };
    // The long reply can take far beyond the default QTRY timeout, hence 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(rowsShown(), 60000);
    QCOMPARE(queries(), before + 1);
    QVERIFY(!bare);
    QVERIFY(screen->loadingSign()->isHidden());
    // The game type already returns two rows with no records added, as
    // typeSheetSwitchesAndDropsALateReply shows, so the count is records + 2.
    QCOMPARE(screen->mainTableView()->numberOfRows(0), records + 2);
    QVERIFY(!screen->mainTableView()->visibleCells().isEmpty());
    QVERIFY(screen->gameScrollView()->isVisible());
    QCOMPARE(screen->games().size(), 2);
}

// An amount beyond what money holds makes every total it is part of unknown, not a wrong number.
void tst_AccountHistoryController::totalBeyondTheRangeShowsUnknown() {
    // Adds one game record carrying 1e40 in one of its amounts.
    QVERIFY(m_host.demo.addHistoryRecords(u"game"_s, 1, u"1e40"_s));
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(queries(), 1);
    pickType(screen, 5);
    QTRY_COMPARE(screen->gameTableView()->numberOfRows(0), 2);
    for (int row = 0; row < 2; ++row) {
        auto *cell = qobject_cast<AccountHistoryGameTotalCell *>(
            screen->gameTableView()->cellForRow(kit::IndexPath::forRow(row, 0)));
        QVERIFY(cell);
        QStringList shown;
        for (int column = 0; column < 6; ++column)
            shown << cell->columnLabel(column)->text();
        const QString platform = row == 0 ? u"PT电子"_s : u"总"_s;
        // Both the platform row and the total row show -- in columns 1, 2, 4 and 5, while column 3
        // keeps its own sum of 125.00, so only the totals that include the huge amount turn
        // unknown.
        QCOMPARE(shown, (QStringList{platform, u"--"_s, u"--"_s, u"125.00"_s, u"--"_s, u"--"_s}));
    }
}

// A lost platform list offers no picker of "全部" alone: the button asks for the list again.
void tst_AccountHistoryController::failedPlatformListAsksAgain() {
    // Fails the list once with error 101, whose message the overlay must show.
    QVERIFY(m_host.demo.setFailure(u"listGamePlatforms"_s, 101, u"平台维护"_s, 1));
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(m_host.demo.requestsTo(u"listGamePlatforms"_s).size(), 1);
    QVERIFY(m_host.waitForIdle());
    QTRY_VERIFY(m_host.overlayTexts().contains(u"平台维护"_s));
    QVERIFY(screen->platforms().isEmpty());
    pickType(screen, 5);
    QTest::mouseClick(screen->selectPlatformBtn(), Qt::LeftButton);
    // With no list, the tap opens no sheet; the second request it sends is what fills the list.
    QVERIFY(!screen->presentedViewController());
    QTRY_COMPARE(m_host.demo.requestsTo(u"listGamePlatforms"_s).size(), 2);
    waitForPlatforms(screen);
    QCOMPARE(codes(screen->platforms(), true), QStringList{u"全部"_s});
    QCOMPARE(screen->platforms().first()->systemCode, u"全部"_s);
}

// The list asked as the screen opens answers after the one a tap asked again, and after the member picked
// from that one: the pick stays, on the button and in the next query.
void tst_AccountHistoryController::lateFirstListKeepsThePick() {
    QVERIFY(m_host.demo.holdReplies(u"listGamePlatforms"_s, 1));
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(m_host.demo.heldReplies(u"listGamePlatforms"_s), 1);
    pickType(screen, 5);
    QTest::mouseClick(screen->selectPlatformBtn(), Qt::LeftButton);
    QVERIFY(!screen->presentedViewController());
    QTRY_COMPARE(m_host.demo.requestsTo(u"listGamePlatforms"_s).size(), 2);
    waitForPlatforms(screen);
    pickPlatform(screen, u"PT"_s);
    QCOMPARE(lastQuery().value(u"game_platform_id").toString(), u"2"_s);

    releaseList(screen);
    confirmDate(screen);
    QCOMPARE(lastQuery().value(u"game_platform_id").toString(), u"2"_s);
    QCOMPARE(screen->selectPlatformBtn()->text(), u"PT"_s);
    // The late list does not add a second 全部 entry, and the tick stays on PT alone.
    QCOMPARE(codes(screen->platforms()).count(u"全部"_s), 1);
    QCOMPARE(codes(screen->platforms(), true), QStringList{u"PT"_s});
    QCOMPARE(screen->selectedPlatformModel()->id, u"2"_s);
}

// Going by the lists in these tests, id 1 is AG, 2 is PT and 3 is MG; every row without id 2 falls
// back to 全部.
void tst_AccountHistoryController::listComingAgainKeepsThePickById_data() {
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("kept");
    QTest::newRow("in another order") << QList<int>{7, 3, 2, 1} << u"PT"_s;
    QTest::newRow("fewer") << QList<int>{5, 2} << u"PT"_s;
    QTest::newRow("more") << QList<int>{1, 2, 3, 4, 5, 6, 7} << u"PT"_s;
    QTest::newRow("without the pick") << QList<int>{1, 3} << u"全部"_s;
    QTest::newRow("empty") << QList<int>{} << u"全部"_s;
}

// A list that comes again after the pick, newer than the one picked from: the pick stays by its id; a list
// without it turns the button and the query to "全部" together, and says so.
void tst_AccountHistoryController::listComingAgainKeepsThePickById() {
    QFETCH(QList<int>, ids);
    QFETCH(QString, kept);
    QVERIFY(m_host.demo.listGamePlatforms({1, 2, 3, 4, 5, 6}));
    AccountHistoryController *screen = showWithTwoListsHeld(ids);
    QVERIFY(screen);
    releaseList(screen);
    pickPlatform(screen, u"PT"_s);
    QCOMPARE(lastQuery().value(u"game_platform_id").toString(), u"2"_s);
    const int before = queries();

    releaseList(screen);
    // Told as the list is handled.
    const QString told = u"「PT」已不在列表中，已改为「全部」"_s;
    // The message goes both to the overlay and to the button's accessible description; when PT
    // stays, neither is set.
    QCOMPARE(m_host.overlayTexts().contains(told), kept != u"PT");
    QCOMPARE(screen->selectPlatformBtn()->accessibleDescription(), kept == u"PT" ? QString() : told);
    const QString id = kept == u"PT" ? u"2"_s : QString();
    // The records shown for the platform that is gone are asked again for all platforms.
    QTRY_COMPARE(queries(), kept == u"PT" ? before : before + 1);
    QCOMPARE(lastQuery().value(u"game_platform_id").toString(u"x"_s), id);
    // The screen's list is the new ids plus 全部 at the front, once.
    QCOMPARE(screen->platforms().size(), ids.size() + 1);
    QCOMPARE(screen->platforms().first()->systemCode, u"全部"_s);
    QCOMPARE(codes(screen->platforms()).count(u"全部"_s), 1);
    QCOMPARE(codes(screen->platforms(), true), QStringList{kept});
    QCOMPARE(screen->selectPlatformBtn()->text(), kept);
    QCOMPARE(screen->selectedPlatformModel()->id, id);

    confirmDate(screen);
    QCOMPARE(lastQuery().value(u"game_platform_id").toString(u"x"_s), id);
    QCOMPARE(screen->selectPlatformBtn()->text(), kept);
    // confirmDate adds one query in either case, on top of the one the drop sent.
    QCOMPARE(queries(), before + (kept == u"PT" ? 1 : 2));
}

// A sheet still open on the list that was shown when it opened: its pick is the platform of that id in the
// list that came meanwhile, ticked alone there.
void tst_AccountHistoryController::pickInASheetOverAnOlderList() {
    // The second list holds ids 3 and 2, so after it the screen shows 全部, MG, PT.
    AccountHistoryController *screen = showWithTwoListsHeld({3, 2});
    QVERIFY(screen);
    releaseList(screen);
    QTest::mouseClick(screen->selectPlatformBtn(), Qt::LeftButton);
    auto *sheet = qobject_cast<SelectPlatformController *>(screen->presentedViewController());
    QVERIFY(sheet);
    // The sheet opened after the first list shows that list: 全部, AG, PT at the top.
    QCOMPARE(codes(sheet->items).mid(0, 3), (QStringList{u"全部"_s, u"AG"_s, u"PT"_s}));
    releaseList(screen);
    QCOMPARE(codes(screen->platforms()), (QStringList{u"全部"_s, u"MG"_s, u"PT"_s}));

    // Row 2 of the open sheet is PT of the older list; the pick is taken by its id 2 and becomes
    // the PT of the new list at index 2.
    sheet->tableView()->selectRow(kit::IndexPath::forRow(2, 0));
    QTRY_VERIFY(!screen->presentedViewController());
    QTRY_COMPARE(lastQuery().value(u"game_platform_id").toString(), u"2"_s);
    QCOMPARE(screen->selectedPlatformModel(), screen->platforms().at(2));
    QCOMPARE(screen->selectPlatformBtn()->text(), u"PT"_s);

    // Opened again, the sheet shows the list that came, with the tick on the platform picked alone.
    QTest::mouseClick(screen->selectPlatformBtn(), Qt::LeftButton);
    sheet = qobject_cast<SelectPlatformController *>(screen->presentedViewController());
    QVERIFY(sheet);
    QStringList ticked;
    for (int row = 0; row < sheet->tableView()->numberOfRows(0); ++row) {
        auto *cell = qobject_cast<SelectPlatformBodyCell *>(
            sheet->tableView()->cellForRow(kit::IndexPath::forRow(row, 0)));
        QVERIFY(cell);
        // isVisibleTo(cell) asks whether the tick is shown within the cell, whatever is shown
        // above it.
        if (cell->tickLbl()->isVisibleTo(cell))
            ticked << cell->titleLbl()->text();
    }
    QCOMPARE(ticked, QStringList{u"PT"_s});
}

// A platform listed without an id is never taken for "全部", whose id is empty too: picked, it leaves the
// filter as it was and says why; the list coming again keeps the pick of another platform.
void tst_AccountHistoryController::aPlatformWithoutAnIdIsNotAll() {
    // The demo lists platform 3, MG, with no id.
    QVERIFY(m_host.demo.listGamePlatformsWithoutId({3}));
    AccountHistoryController *screen = showScreen();
    waitForPlatforms(screen);
    pickType(screen, 5);
    pickPlatform(screen, u"AG"_s);
    QTRY_COMPARE(lastQuery().value(u"game_platform_id").toString(), u"1"_s);
    const int before = queries();
    QCOMPARE(codes(screen->platforms()).count(u"MG"_s), 1);

    pickPlatform(screen, u"MG"_s);
    // Picking MG sends nothing: the overlay explains it, and AG stays picked, ticked and on the
    // button.
    QVERIFY(m_host.overlayTexts().contains(u"「MG」缺少平台编号，无法按此平台查询，仍显示「AG」"_s));
    QCOMPARE(screen->selectPlatformBtn()->text(), u"AG"_s);
    QCOMPARE(codes(screen->platforms(), true), QStringList{u"AG"_s});
    QCOMPARE(screen->selectedPlatformModel()->id, u"1"_s);
    confirmDate(screen);
    QCOMPARE(queries(), before + 1);
    QCOMPARE(lastQuery().value(u"game_platform_id").toString(), u"1"_s);
}

void tst_AccountHistoryController::missingTypesSendNothing() {
    // An empty bundle root leaves the screen with no transfer types: the platform list is still
    // asked for, but no query goes out, the type button opens no sheet and the table has no rows.
    QTemporaryDir empty;
    LocalBundle::setRoot(empty.path());
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(m_host.demo.requestsTo(u"listGamePlatforms"_s).size(), 1);
    waitForPlatforms(screen);
    QCOMPARE(queries(), 0);
    QTest::mouseClick(screen->headerView()->typeBtn(), Qt::LeftButton);
    QVERIFY(!screen->presentedViewController());
    QCOMPARE(screen->mainTableView()->numberOfRows(0), 0);
}

void tst_AccountHistoryController::datePanelWithAFixedToday() {
    // The fixed clock sets both header labels and the first query's dates.
    AccountHistoryController *screen = showScreen([] { return QDate(2026, 3, 10); });
    AccountHistoryHeaderView *header = screen->headerView();
    QCOMPARE(header->startDateLbl()->text(), u"2026-03-10"_s);
    QCOMPARE(header->endDateLbl()->text(), u"2026-03-10"_s);
    QTRY_COMPARE(queries(), 1);
    DatePanel *panel = header->dateTextField()->datePanel();

    header->dateTextField()->setFocus();
    panel->confirm();
    QTRY_COMPARE(queries(), 2);
    QCOMPARE(lastQuery().value(u"time_from").toString(), u"2026-03-10"_s);

    // Cancel leaves the header as it was, while the panel keeps the date on its wheel as its own
    // start text.
    panel->setWheelDate(QDate(2026, 3, 1));
    panel->cancel();
    QCOMPARE(header->startDateLbl()->text(), u"2026-03-10"_s);
    QCOMPARE(panel->startText(), u"2026-03-01"_s);

    // editEnd moves the wheel to the end date; an end earlier than the start is confirmed and sent
    // as it stands, and the type stays cashback.
    panel->editEnd();
    QVERIFY(!panel->isEditingStart());
    panel->setWheelDate(QDate(2026, 3, 5));
    panel->confirm();
    QTRY_COMPARE(queries(), 3);
    QCOMPARE(header->startDateLbl()->text(), u"2026-03-10"_s);
    QCOMPARE(header->endDateLbl()->text(), u"2026-03-05"_s);
    QCOMPARE(lastQuery().value(u"time_from").toString(), u"2026-03-10"_s);
    QCOMPARE(lastQuery().value(u"time_to").toString(), u"2026-03-05"_s);
    QCOMPARE(lastQuery().value(u"trans_type").toString(), u"cashback"_s);
}

void tst_AccountHistoryController::datePanelOpenedWhileTheScreenLoadsTakesTheDateShown_data() {
    // Space opens the panel and Return confirms; otherwise the field and the confirm button are
    // tapped.
    QTest::addColumn<bool>("byKeys"); // Space opens and Return confirms, else taps
    QTest::newRow("tap") << false;
    QTest::newRow("Space") << true;
}

// The panel opened while the platforms and the first records are on their way (1.5 s) shows its dates, and
// "确认" at once takes the date the wheel shows, which the next query carries.
void tst_AccountHistoryController::datePanelOpenedWhileTheScreenLoadsTakesTheDateShown() {
    QFETCH(const bool, byKeys);
    // Both first replies are slowed by 1500 ms, so the panel is opened before the platforms and
    // the first records have arrived.
    QVERIFY(m_host.demo.setFault(u"listGamePlatforms"_s, u"slow"_s, 1, 1500));
    QVERIFY(m_host.demo.setFault(u"getPlayerReports"_s, u"slow"_s, 1, 1500));
    AccountHistoryController *screen = showScreen([] { return QDate(2026, 3, 10); });
    AccountHistoryDateTextField *field = screen->headerView()->dateTextField();
    DatePanel *panel = field->datePanel();
    QTRY_VERIFY(field->isVisible());
    QVERIFY(screen->platforms().isEmpty());
    if (byKeys) {
        // The window is activated and the field gets tab focus first, so the keys reach the field
        // as real keyboard input.
        QVERIFY(KeyboardWalk::activate(field->window()));
        field->setFocus(Qt::TabFocusReason);
        KeyboardWalk::press(Qt::Key_Space);
    } else {
        QTest::mouseClick(field, Qt::LeftButton);
    }
    QVERIFY(field->isInputPanelOpen());
    QCOMPARE(panel->wheelDate(), QDate(2026, 3, 10));
    const QString shown = panel->startButton()->text();
    QCOMPARE(shown, DatePanel::dateText(panel->wheelDate()));
    if (byKeys)
        KeyboardWalk::press(Qt::Key_Return);
    else
        QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    QVERIFY(!field->isInputPanelOpen());
    QCOMPARE(screen->headerView()->startDateLbl()->text(), shown);
    // The first query is still slowed by 1.5 s, hence the long timeout; the second carries the
    // date shown when the panel was confirmed.
    QTRY_COMPARE_WITH_TIMEOUT(queries(), 2, 20000);
    QCOMPARE(lastQuery().value(u"time_from").toString(), shown);
}

// 1,000 records: the table keeps widgets for the rows in view and a few more, whatever the scroll.
void tst_AccountHistoryController::rowWidgetsStayFewWhileScrolling() {
    AccountHistoryController *screen = showScreen();
    QTRY_COMPARE(screen->mainTableView()->numberOfRows(0), 1);
    QList<AccountHistoryBodyModel> records(1000);
    for (int i = 0; i < records.size(); ++i)
        records[i].date = QString::number(i);
    screen->bodyViewModel().modelData = records;
    screen->showReports();
    kit::TableView *table = screen->mainTableView();
    // Rows are 50 high, so height / 50 rows fit, plus one cut at an edge.
    const int visibleRows = table->height() / 50 + 1;
    // Reusable views living elsewhere are taken away, so most counts only the table's own rows.
    const int before = kit::ReusableView::liveCount() - int(table->visibleCells().size());
    int most = 0;
    // A step of 37 is not a multiple of the row height, so most offsets leave rows partly shown at
    // both edges.
    for (qreal y = 0; y <= table->maximumContentOffset().y(); y += 37) {
        table->setContentOffset(QPointF(0, y));
        most = qMax(most, kit::ReusableView::liveCount() - before);
    }
    QVERIFY2(most <= visibleRows + 4, qPrintable(u"%1 alive for %2 visible"_s.arg(most).arg(visibleRows)));
    // At the last offset the last visible row shows the last record, 999.
    QCOMPARE(table->visibleCells().last()->findChild<QLabel *>(u"dateLbl"_s)->text(), u"999"_s);
}

// Every control is reached by its accessible press action instead of a click: the type button,
// type row 5 and the platform button.
void tst_AccountHistoryController::controlsThroughAccessibility() {
    AccountHistoryController *screen = showScreen();
    waitForPlatforms(screen);
    QTRY_COMPARE(queries(), 1);
    KitGestures::pressNamed(screen->headerView()->typeBtn());
    QTRY_VERIFY(screen->presentedViewController());
    auto *types = qobject_cast<TransferTypeController *>(screen->presentedViewController());
    QVERIFY(types);
    KitGestures::pressNamed(types->tableView()->cellForRow(kit::IndexPath::forRow(5, 0)));
    QTRY_VERIFY(!screen->presentedViewController());
    QTRY_COMPARE(screen->mainTransType().key, u"game"_s);

    KitGestures::pressNamed(screen->selectPlatformBtn());
    QTRY_VERIFY(screen->presentedViewController());
    auto *platforms = qobject_cast<SelectPlatformController *>(screen->presentedViewController());
    QVERIFY(platforms);
    auto *first = qobject_cast<SelectPlatformBodyCell *>(
        platforms->tableView()->cellForRow(kit::IndexPath::forRow(0, 0)));
    // On opening, the first row, 全部, carries the tick.
    QVERIFY(first && first->tickLbl()->isVisible());
    // Escape closes the sheet as a tap outside it does.
    QTest::keyClick(platforms->view(), Qt::Key_Escape);
    QTRY_VERIFY(!screen->presentedViewController());
    KitGestures::pressNamed(screen->selectPlatformBtn());
    QTRY_VERIFY(screen->presentedViewController());
    // The backdrop button behind the sheet closes it, just as Escape does.
    KitGestures::pressNamed(
        qobject_cast<SelectPlatformController *>(screen->presentedViewController())->backdropBtn());
    QTRY_VERIFY(!screen->presentedViewController());

    QAccessibleInterface *dates =
        QAccessible::queryAccessibleInterface(screen->headerView()->dateTextField());
    // The date field must give assistive tools a non-empty name.
    QVERIFY(dates && !dates->text(QAccessible::Name).isEmpty());
}

// QTEST_MAIN builds the application object; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(tst_AccountHistoryController)
#include "tst_AccountHistoryController.moc"
