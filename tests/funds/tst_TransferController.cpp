// The wallets screen against the demo platform: balances and rows per member, moving the game wallets home
// once per press, and the refresh that shows the result.
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenMetrics.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "funds/view/TransferBodyCell.h"
#include "funds/view/TransferController.h"
#include "funds/view/TransferHeaderView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QAccessible>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Upper bound for every wait on a demo platform reply in this file, 20000 ms, passed to each
// QTRY_*_WITH_TIMEOUT that needs a reply.
constexpr int replyMs = 20000;

using KitGestures::press;

} // namespace

// Each test runs on one ScreenHost started once in initTestCase and reset before every test by
// init; tests compare absolute request counts, such as exactly two balance queries, so they rely
// on starting from the state that reset leaves.
class tst_TransferController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() { QVERIFY(m_host.reset()); }

    void balancesAndRowsPerMember_data();
    void balancesAndRowsPerMember();
    void headerFollowsItsDrawing();
    void transferSendsEverythingHomeAndShowsWhatItMoved();
    void nothingInTheGameWalletsSendsNothing();
    void doublePressSendsOneTransfer();
    void pressAfterAFailedLoadAsksAgain();
    void refusedTransferIsShownAndTheButtonStaysUsable();
    void cutOffTransferSaysTheResultIsUnknown();
    void memberCentreEntryGivesItsTitle();
    void everyControlWorksThroughAccessibility();

private:
    // Logs in as the given member, shows a new wallets screen and waits for its first balance
    // load; the screen is returned even when that wait timed out.
    TransferController *openWallets(const QString &user, const QString &password);
    QStringList rows(TransferController *screen) const;

    ScreenHost m_host;
};

TransferController *tst_TransferController::openWallets(const QString &user, const QString &password) {
    m_host.logIn(user, password);
    auto *screen = m_host.show(new TransferController());
    // A failed wait is recorded; the caller's own checks then fail on what is missing.
    [this, screen] {
        // The wait sits in a void lambda because the QTRY macros return from the enclosing
        // function on failure, which a function returning a pointer cannot do; the lambda also
        // lets openWallets still hand back the screen. It waits for both a logged balance request
        // and a main balance other than the "--" placeholder.
        QTRY_VERIFY_WITH_TIMEOUT(!m_host.demo.requestsTo(u"queryPlayerBalance"_s).isEmpty() &&
                                     screen->headerView()->primaryValueLbl()->text() != u"--"_s,
                                 replyMs);
    }();
    return screen;
}

// Builds one "title|value" string per row of section 0, with "?" for a row the table gives no cell
// for, and "(cut)" appended when either label is narrower than its size hint or the value's right
// edge is not 15 in from the content's right edge; a fully shown row with title "A" and value
// "￥0.00" gives "A|￥0.00".
QStringList tst_TransferController::rows(TransferController *screen) const {
    QStringList texts;
    kit::TableView *table = screen->tableView();
    for (int row = 0; row < table->numberOfRows(0); ++row) {
        // Every cell in this table is taken to be a TransferBodyCell; nothing checks the type.
        auto *cell = static_cast<TransferBodyCell *>(table->cellForRow(kit::IndexPath::forRow(row, 0)));
        if (!cell) {
            texts << u"?"_s;
            continue;
        }
        // Whole texts, the value's right edge 15 in from the row's.
        const bool whole = cell->titleLbl()->width() >= cell->titleLbl()->sizeHint().width() &&
                           cell->valueLbl()->width() >= cell->valueLbl()->sizeHint().width() &&
                           cell->valueLbl()->geometry().right() + 1 == cell->contentView()->width() - 15;
        // The marker goes at the end, so callers find cut rows with endsWith and shown values with
        // "|￥".
        texts << cell->titleLbl()->text() + u'|' + cell->valueLbl()->text() + (whole ? u""_s : u"(cut)"_s);
    }
    return texts;
}

// Both members give seven rows, so the second case also proves that the wallet without a mapping
// entry does not add an eighth.
void tst_TransferController::balancesAndRowsPerMember_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("frozen");
    QTest::addColumn<int>("rowCount");
    QTest::newRow("demo") << DemoPlatform::demoUser << DemoPlatform::demoPassword << u"￥1288.50"_s
                          << u"￥100.00"_s << 7;
    // Amounts as text, and a wallet without a mapping entry left out of the rows and the sum.
    QTest::newRow("amounts as text") << DemoPlatform::secondUser << DemoPlatform::secondPassword
                                     << u"￥1234567.89"_s << u"￥200.00"_s << 7;
}

void tst_TransferController::balancesAndRowsPerMember() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, main);
    QFETCH(QString, frozen);
    QFETCH(int, rowCount);
    TransferController *screen = openWallets(user, password);
    QCOMPARE(screen->headerView()->primaryValueLbl()->text(), main);
    QCOMPARE(screen->headerView()->frozenValueLbl()->text(), frozen);
    QCOMPARE(screen->tableView()->numberOfRows(0), rowCount);
    // Rows are 55 high, so seven rows make a 385-high table; QTRY because the table is resized
    // after the balances arrive.
    QTRY_COMPARE(screen->tableView()->height(), 55 * rowCount);
    // Content height is the rows, the header and a 10 gap between them: 385 + header height + 10
    // for seven rows.
    QCOMPARE(screen->scrollView()->contentSize().height(),
             55.0 * rowCount + screen->headerView()->height() + 10);
    // The view model's wallet list and the table's row count must agree.
    QCOMPARE(screen->balanceViewModel().modelData.subWallets.size(), rowCount);
    const QStringList shown = rows(screen);
    QCOMPARE(shown.size(), rowCount);
    for (const QString &row : shown)
        QVERIFY2(row.contains(u"|￥"_s) && !row.startsWith(u'|') && !row.endsWith(u"(cut)"_s),
                 qPrintable(row));
    // 66667.00 is the second member's sum over the mapped game wallets only.
    if (user == DemoPlatform::secondUser)
        QCOMPARE(screen->balanceViewModel().modelData.subAmount.text(), u"66667.00"_s);
}

// The third member has no game wallets. The header is 205 below the navigation bar, and the
// container is inset 15 on each side, hence width - 30.
void tst_TransferController::headerFollowsItsDrawing() {
    TransferController *screen = openWallets(DemoPlatform::thirdUser, DemoPlatform::thirdPassword);
    TransferHeaderView *header = screen->headerView();
    QCOMPARE(header->height(), int(navigationBarHeight() + 205));
    QCOMPARE(header->container()->geometry(),
             QRect(15, int(navigationBarHeight()), header->width() - 30, 205));
    // Half the container's height from the bottom: 102.5, drawn on a whole pixel.
    QVERIFY(qAbs(header->backView()->geometry().bottom() + 1 - (header->height() - 102.5)) <= 0.5);
    QCOMPARE(header->tipsLbl()->text(), u"注：游戏时系统会自动将所有余额转入对应的游戏子钱包"_s);
    // The main balance label must end above the divider line, with no overlap.
    QVERIFY(header->primaryValueLbl()->geometry().bottom() < header->line()->geometry().top());
    // Drawn as the drawing has it: the band behind the bar, the white panel over it.
    const QImage shot = screen->view()->grab().toImage();
    // Point (5, 5) of the header is left of the container's 15 inset, so it shows the theme band;
    // the same point inside the container shows the white panel.
    QCOMPARE(QColor(shot.pixel(header->mapTo(screen->view(), QPoint(5, 5)))), Theme::themeColor());
    QCOMPARE(QColor(shot.pixel(header->container()->mapTo(screen->view(), QPoint(5, 5)))), Theme::white());
    // No game wallets: an empty card.
    QCOMPARE(screen->tableView()->numberOfRows(0), 0);
    QCOMPARE(screen->tableView()->height(), 0);
    // QRect::bottom is inclusive, so bottom() + 1 is the first row below the header and the table
    // starts 10 further down.
    QCOMPARE(screen->tableView()->geometry().top(), header->geometry().bottom() + 1 + 10);
}

// The transfer names wallet "0" as target and sends the amount key with an empty value. Afterwards
// the main balance is 1288.50 + 486.70 = 1775.20, and the second balance query is the refresh
// after openWallets' first.
void tst_TransferController::transferSendsEverythingHomeAndShowsWhatItMoved() {
    TransferController *screen = openWallets(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QTest::mouseClick(screen->headerView()->transferBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"transfer"_s).size(), 1, replyMs);
    const QJsonObject sent = m_host.demo.lastRequest(u"transfer"_s).value(u"fields").toObject();
    QCOMPARE(sent.value(u"transfer_to").toString(), u"0"_s);
    QVERIFY(sent.contains(u"amount"));
    QCOMPARE(sent.value(u"amount").toString(), QString());
    QVERIFY(m_host.waitForIdle());
    QTRY_VERIFY(m_host.overlayTexts().contains(u"转账成功，486.70元已转入主钱包"_s));
    // The balances are asked for again at once: the old ones are no longer true.
    QTRY_COMPARE_WITH_TIMEOUT(screen->headerView()->primaryValueLbl()->text(), u"￥1775.20"_s, replyMs);
    QCOMPARE(m_host.demo.requestsTo(u"queryPlayerBalance"_s).size(), 2);
    for (const QString &row : rows(screen))
        QVERIFY2(row.endsWith(u"|￥0.00"_s), qPrintable(row));
    // With nothing left in the game wallets, a press says so and sends nothing.
    QTRY_VERIFY(screen->headerView()->transferBtn()->isEnabled());
    // A second press after the wallets emptied must be stopped on the screen, so the transfer
    // count stays at 1.
    QTest::mouseClick(screen->headerView()->transferBtn(), Qt::LeftButton);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"余额不足"_s));
    QCOMPARE(m_host.demo.requestsTo(u"transfer"_s).size(), 1);
}

void tst_TransferController::nothingInTheGameWalletsSendsNothing() {
    TransferController *screen = openWallets(DemoPlatform::thirdUser, DemoPlatform::thirdPassword);
    QTest::mouseClick(screen->headerView()->transferBtn(), Qt::LeftButton);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"余额不足"_s));
    QTest::qWait(200); // a request sent by mistake would be logged by now
    QVERIFY(m_host.demo.requestsTo(u"transfer"_s).isEmpty());
    // Refusing an empty transfer leaves the button usable.
    QVERIFY(screen->headerView()->transferBtn()->isEnabled());
}

// The slow fault holds the first transfer reply 800 ms, so both clicks and the accessible press
// land while it is still out; the button must already be disabled after them.
void tst_TransferController::doublePressSendsOneTransfer() {
    TransferController *screen = openWallets(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QPushButton *transfer = screen->headerView()->transferBtn();
    QVERIFY(m_host.demo.setFault(u"transfer"_s, u"slow"_s, 1, 800));
    QTest::mouseClick(transfer, Qt::LeftButton);
    QTest::mouseClick(transfer, Qt::LeftButton);
    press(transfer);
    QVERIFY(!transfer->isEnabled());
    QVERIFY(m_host.waitForIdle());
    QTRY_VERIFY(m_host.overlayTexts().contains(u"转账成功，486.70元已转入主钱包"_s));
    QCOMPARE(m_host.demo.requestsTo(u"transfer"_s).size(), 1);
    // The balances it moved are loaded at once; the button comes back a moment after they show.
    QTRY_COMPARE_WITH_TIMEOUT(screen->headerView()->primaryValueLbl()->text(), u"￥1775.20"_s, replyMs);
    QTRY_VERIFY(transfer->isEnabled());
}

// A balance that did not arrive is never judged: a press asks for it again and says so; back on the screen
// the balances are asked for again too.
void tst_TransferController::pressAfterAFailedLoadAsksAgain() {
    // The first balance query fails with code 103. Until that answer the button is disabled and
    // its description says balances are loading; after it, the button is enabled so a press can
    // ask again.
    m_host.logIn();
    QVERIFY(m_host.demo.setFailure(u"queryPlayerBalance"_s, 103, u"系统繁忙"_s, 1));
    auto *screen = m_host.show(new TransferController());
    QPushButton *transfer = screen->headerView()->transferBtn();
    QVERIFY(!transfer->isEnabled());
    QCOMPARE(transfer->accessibleDescription(), u"正在获取余额"_s);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"系统繁忙"_s), replyMs);
    QCOMPARE(screen->headerView()->primaryValueLbl()->text(), u"--"_s);
    QTRY_VERIFY(transfer->isEnabled());
    QTest::mouseClick(transfer, Qt::LeftButton);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"余额未能获取，正在重新获取"_s));
    QTRY_COMPARE_WITH_TIMEOUT(screen->headerView()->primaryValueLbl()->text(), u"￥1288.50"_s, replyMs);
    // Pressing with no balance asks for balances and must not send a transfer.
    QCOMPARE(m_host.demo.requestsTo(u"transfer"_s).size(), 0);
    auto *other = m_host.push(new kit::ViewController());
    QTRY_COMPARE(m_host.topScreen(), other);
    m_host.navigation()->popViewControllerAnimated(false);
    // Three queries: the failed one, the retry from the press, and the one on returning to the
    // screen.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"queryPlayerBalance"_s).size(), 3, replyMs);
}

// A refused transfer shows the platform's message as given, and the balance stays at the demo
// member's 1288.50.
void tst_TransferController::refusedTransferIsShownAndTheButtonStaysUsable() {
    TransferController *screen = openWallets(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(m_host.demo.setFailure(u"transfer"_s, 110, u"游戏平台维护中，请稍后再试"_s, 1));
    QTest::mouseClick(screen->headerView()->transferBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"游戏平台维护中，请稍后再试"_s), replyMs);
    QTRY_VERIFY(screen->headerView()->transferBtn()->isEnabled());
    QCOMPARE(screen->headerView()->primaryValueLbl()->text(), u"￥1288.50"_s);
}

// The money may well have moved: the member is told to look, never that it failed.
void tst_TransferController::cutOffTransferSaysTheResultIsUnknown() {
    // The drop fault cuts off the first transfer, so no reply ever arrives for it.
    TransferController *screen = openWallets(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(m_host.demo.setFault(u"transfer"_s, u"drop"_s, 1));
    QTest::mouseClick(screen->headerView()->transferBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"网络异常，请稍后查看结果"_s), replyMs);
    // The balances are asked for again: they show what the platform holds.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"queryPlayerBalance"_s).size(), 2, replyMs);
    QTRY_VERIFY(screen->headerView()->transferBtn()->isEnabled());
    // The main balance shown after the reload is what the demo platform reports, 1288.50, not a
    // figure worked out on the device.
    QCOMPARE(screen->headerView()->primaryValueLbl()->text(), u"￥1288.50"_s);
}

// Opens the screen by class name through ScreenActions with a title; depth 2 is the root plus the
// pushed wallets screen.
void tst_TransferController::memberCentreEntryGivesItsTitle() {
    m_host.logIn();
    auto *root = m_host.show(new kit::ViewController());
    QVERIFY(ScreenActions::pushNamed(root, u"TransferController"_s, u"额度转换"_s));
    QTRY_COMPARE(m_host.stackDepth(), 2);
    QVERIFY(qobject_cast<TransferController *>(m_host.topScreen()));
    QCOMPARE(m_host.topScreen()->title(), u"额度转换"_s);
    // Its balance request ends here, not in the next test's request log.
    auto *screen = qobject_cast<TransferController *>(m_host.topScreen());
    QTRY_VERIFY_WITH_TIMEOUT(screen->headerView()->primaryValueLbl()->text() != u"--"_s, replyMs);
}

// Both header buttons must have a non-empty accessible name. Pressing refresh gives a second
// balance query, and pressing transfer gives one transfer request.
void tst_TransferController::everyControlWorksThroughAccessibility() {
    TransferController *screen = openWallets(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    for (QWidget *control :
         QList<QWidget *>{screen->headerView()->refreshBtn(), screen->headerView()->transferBtn()})
        QVERIFY(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty());
    press(screen->headerView()->refreshBtn());
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"queryPlayerBalance"_s).size(), 2, replyMs);
    press(screen->headerView()->transferBtn());
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"transfer"_s).size(), 1, replyMs);
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(tst_TransferController)
#include "tst_TransferController.moc"
