/*
 * Tests the member centre against the demo platform. It covers the header's greeting, VIP lines
 * and two totals, and how each appearance of the screen loads them again. It also covers failed,
 * quiet, late, held and lost answers, a change of member, entry taps, logout, the shapes of the
 * entry file and accessibility. MineHost shows the screen on the shared ScreenHost, which is reset
 * before every test, and reappear() starts a new load. ReplyCounter, created before the load it
 * should count, lets a test wait for a given number of replies. cleanup restores the HTTP timeout
 * and the entry-file root that some tests change.
 */
#include "support/KitGestures.h"
#include "support/RecordingFeedback.h"
#include "support/ReplyCounter.h"
#include "support/screen/ScreenHost.h"

#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/NavigationController.h"
#include "app/viewmodel/LocalRequestable.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "member/view/LoginController.h"
#include "member/view/MineBodyCell.h"
#include "member/view/MineController.h"
#include "member/view/MineHeaderView.h"
#include "member/view/MineItemBtn.h"
#include "member/viewmodel/MineBodyViewModel.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/TableView.h"
#include "shell/TabBarController.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A screen registered under a name no shipped entry uses, so that an entry can be shown to open it.
class SampleController : public kit::ViewController {
public:
    using kit::ViewController::ViewController;
};

// The member centre as the root of its tab's stack, in the host's phone window.
struct MineHost {
    ScreenHost &screens;
    MineController *mine;
    NavigationController *navigation;
    kit::Window &window;

    // Members are set up in declaration order, so the screen is shown before navigation() and
    // window() are read.
    explicit MineHost(ScreenHost &screenHost)
        : screens(screenHost), mine(screens.show(new MineController())), navigation(screens.navigation()),
          window(*screens.window()) {}
    MineHeaderView *header() const { return mine->headerView(); }
    QString text(QLabel *label) const { return label->text(); }
    QString mainTotal() const { return header()->primaryAmountValueLbl()->text(); }
    QString gameTotal() const { return header()->gameAmountValueLbl()->text(); }
    // The greeting, the three VIP lines and both totals, as shown.
    QStringList shown() const {
        QStringList texts;
        for (QLabel *line :
             {header()->titleLbl(), header()->levelLbl(), header()->depositLbl(), header()->betLbl()})
            texts << line->text();
        return texts << mainTotal() << gameTotal();
    }
    MineBodyCell *row(int index) const {
        // The cell in section 0 at that row; null until the table has built it, which is why a
        // test waits for it.
        return static_cast<MineBodyCell *>(mine->tableView()->cellForRow(kit::IndexPath::forRow(index, 0)));
    }
    // Shows the screen again, as a return to the tab does.
    void reappear() {
        // Calling both appearance hooks directly starts a new load without any navigation.
        mine->viewWillAppear(false);
        mine->viewDidAppear(false);
    }
    QStringList overlayTexts() const { return screens.overlayTexts(); }
};

QJsonObject object(const char *json) {
    // Invalid JSON or a top-level array gives an empty object.
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class tst_MineController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loggedOutShowsNothingAndAsksNothing();
    void memberTotalsAndVipAsSent_data();
    void memberTotalsAndVipAsSent();
    void decodedRepliesAsShown_data();
    void decodedRepliesAsShown();
    void failureKeepsTheMembersValues();
    void quietAnswerLeavesTheHeaderAsShown_data();
    void quietAnswerLeavesTheHeaderAsShown();
    void lateAnswerAfterALogoutDrawsNothing();
    void olderBalanceNeverReplacesANewerOne();
    void lostAnswersAreToldOncePerLoad_data();
    void lostAnswersAreToldOncePerLoad();
    void anotherMemberNeverSeesTheFirstMembersMoney_data();
    void anotherMemberNeverSeesTheFirstMembersMoney();
    void entryTaps_data();
    void entryTaps();
    void loggedOutEntryAsksTheTabBarForTheLogin();
    void loggedOutFooterPushesTheLogin();
    void logoutEndsTheLogin();
    void refusedLogoutKeepsTheLogin();
    void silentLogoutLeavesNothingBehind();
    void resourceShapes_data();
    void resourceShapes();
    void spareButtonsOfAReusedRowAreEmpty();
    void accessibilityPressDoesWhatATapDoes();
    void everyPressHasANameAndRowsHaveNone();

private:
    QString logIn(const QString &user, const QString &password) { return m_host.logIn(user, password); }

    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
    QTemporaryDir m_resources;
};

void tst_MineController::initTestCase() {
    QVERIFY(m_host.start());
    // Registered by name so that an entry whose class name is this one can be shown to open it.
    kit::ClassRegistry::shared().registerClass<SampleController>(u"SampleController"_s);
}

void tst_MineController::init() {
    QVERIFY(m_host.reset());
}

void tst_MineController::cleanup() {
    // Restores the timeout lowered by the lost-answer test and the entry-file root moved by the
    // resource-shape test.
    kit::HttpClient::shared().setTimeoutMs(30000);
    LocalBundle::setRoot({});
}

void tst_MineController::loggedOutShowsNothingAndAsksNothing() {
    MineHost host(m_host);
    // Logged out: the footer offers login, both totals read ¥0.00, the VIP lines are empty and the
    // bundled file gives three rows.
    QCOMPARE(host.mine->footerView()->text(), u"登录"_s);
    QCOMPARE(host.mainTotal(), u"￥0.00"_s);
    QCOMPARE(host.gameTotal(), u"￥0.00"_s);
    for (QLabel *line : {host.header()->titleLbl(), host.header()->levelLbl(), host.header()->depositLbl(),
                         host.header()->betLbl()})
        QVERIFY(line->text().isEmpty());
    QCOMPARE(host.mine->tableView()->numberOfRows(0), 3);
    // The table starts above the header's bottom edge, so the two overlap.
    QVERIFY(host.mine->tableView()->geometry().top() < host.header()->geometry().bottom());
    QTest::qWait(200); // nothing is meant to arrive; a request sent by mistake would be logged by now
    QVERIFY(m_demo.requestsTo(u"queryPlayerBalance"_s).isEmpty());
    QVERIFY(m_demo.requestsTo(u"getPlayerVipStatus"_s).isEmpty());
}

void tst_MineController::memberTotalsAndVipAsSent_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mainTotal");
    QTest::addColumn<QString>("gameTotal");
    QTest::addColumn<QStringList>("vipLines");
    QTest::newRow("demo") << DemoPlatform::demoUser << DemoPlatform::demoPassword << u"￥1288.50"_s
                          << u"￥486.70"_s
                          << QStringList{u"普通会员 - VIP1"_s, u"存款(￥): 3500.00/10000.00"_s,
                                         u"投注(￥): 12800.00/50000.00"_s};
    // Texts and numbers mixed, an unmapped wallet of 500 left out, a sum a 32-bit float gets wrong.
    QTest::newRow("amounts as text, VIP as numbers")
        << DemoPlatform::secondUser << DemoPlatform::secondPassword << u"￥1234567.89"_s << u"￥66667.00"_s
        << QStringList{u"黄金会员 - VIP5"_s, u"存款(￥): 256000/500000"_s, u"投注(￥): 1288000.5/2000000"_s};
    QTest::newRow("no game wallets") << DemoPlatform::thirdUser << DemoPlatform::thirdPassword << u"￥66.00"_s
                                     << u"￥0.00"_s
                                     << QStringList{u"普通会员 - VIP0"_s, u"存款(￥): 0.00/1000.00"_s,
                                                    u"投注(￥): 0.00/5000.00"_s};
}

void tst_MineController::memberTotalsAndVipAsSent() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, mainTotal);
    QFETCH(QString, gameTotal);
    QFETCH(QStringList, vipLines);
    logIn(user, password);
    MineHost host(m_host);
    QCOMPARE(host.mine->footerView()->text(), u"登出"_s);
    QCOMPARE(host.header()->titleLbl()->text(), u"您好,"_s + user);
    // Balance and VIP status come from two separate requests that can answer in either order, so
    // each gets its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(host.mainTotal(), mainTotal, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(host.header()->betLbl()->text(), vipLines.at(2), 15000);
    QCOMPARE(host.gameTotal(), gameTotal);
    QCOMPARE(host.header()->levelLbl()->text(), vipLines.at(0));
    QCOMPARE(host.header()->depositLbl()->text(), vipLines.at(1));
}

void tst_MineController::decodedRepliesAsShown_data() {
    QTest::addColumn<QJsonObject>("result");
    QTest::addColumn<QString>("mainTotal");
    QTest::addColumn<QString>("gameTotal");
    QTest::newRow("mapped wallet only")
        << object(R"({"mainwallet":12.5,"subwallets":{"A":1,"B":2},"wallets_mapping":{"A":{"game":"X"}}})")
        << u"￥12.50"_s << u"￥1.00"_s;
    // Text amounts are parsed as numbers and shown to two places: "3.456" shows as 3.46.
    QTest::newRow("text rounds half up") << object(R"({"mainwallet":"3.456"})") << u"￥3.46"_s << u"￥0.00"_s;
    // Text that is not a number shows as 0.00, in the main wallet and in the game wallets alike.
    QTest::newRow("not a number") << object(R"({"mainwallet":"abc","subwallets":{"A":"x"},
        "wallets_mapping":{"A":{}}})")
                                  << u"￥0.00"_s << u"￥0.00"_s;
    // Subwallets given as an array count for nothing.
    QTest::newRow("subwallets not an object")
        << object(R"({"mainwallet":1,"subwallets":[1,2],"wallets_mapping":{"0":{}}})") << u"￥1.00"_s
        << u"￥0.00"_s;
}

void tst_MineController::decodedRepliesAsShown() {
    QFETCH(QJsonObject, result);
    QFETCH(QString, mainTotal);
    QFETCH(QString, gameTotal);
    MineHost host(m_host);
    // Decoded and shown directly, with no request.
    QVERIFY(host.header()->balanceViewModel().decodeBalance(kit::Json(result)).isSuccess());
    host.header()->showBalance();
    QCOMPARE(host.mainTotal(), mainTotal);
    QCOMPARE(host.gameTotal(), gameTotal);
}

void tst_MineController::failureKeepsTheMembersValues() {
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(host.mainTotal(), u"￥1288.50"_s, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->levelLbl()->text().isEmpty(), 15000);
    const QStringList before = host.shown();
    QVERIFY(m_demo.setFault(u"queryPlayerBalance"_s, u"http500raw"_s));
    QVERIFY(m_demo.setFault(u"getPlayerVipStatus"_s, u"http500raw"_s));
    // Created before the load, so waitFor(2) covers exactly this load's balance and VIP replies.
    ReplyCounter replies;
    host.reappear();
    QVERIFY(replies.waitFor(2));
    // Compared only after both failed replies have arrived, so the check can't pass before the
    // failures are handled.
    QCOMPARE(host.shown(), before);
    QCOMPARE(host.mainTotal(), u"￥1288.50"_s);
    QCOMPARE(host.header()->levelLbl()->text(), u"普通会员 - VIP1"_s);
}

void tst_MineController::quietAnswerLeavesTheHeaderAsShown_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("code 1") << u"code1"_s;
    QTest::newRow("code 160") << u"code160"_s;
    QTest::newRow("result that does not fit") << u"badresult"_s;
}

void tst_MineController::quietAnswerLeavesTheHeaderAsShown() {
    QFETCH(QString, fault);
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(host.mainTotal(), u"￥1288.50"_s, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->betLbl()->text().isEmpty(), 15000);
    const QStringList before = host.shown();
    QVERIFY(m_demo.setFault(u"queryPlayerBalance"_s, fault));
    QVERIFY(m_demo.setFault(u"getPlayerVipStatus"_s, fault));
    ReplyCounter replies;
    host.reappear();
    QVERIFY(replies.waitFor(2));
    QCOMPARE(host.shown(), before);

    // A member whose answers never came shows no lines and no amount.
    UserAccount::remove();
    // waitFor(4) below counts from this counter's creation: the two replies above plus the two for
    // the new member.
    logIn(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    host.reappear();
    QVERIFY(replies.waitFor(4));
    // "--" marks an amount never received for this member, unlike the ¥0.00 shown when logged out.
    QCOMPARE(host.shown(), (QStringList{u"您好,lihua"_s, {}, {}, {}, u"--"_s, u"--"_s}));
}

void tst_MineController::lateAnswerAfterALogoutDrawsNothing() {
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(host.mainTotal(), u"￥1288.50"_s, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->betLbl()->text().isEmpty(), 15000);
    QVERIFY(m_demo.setFault(u"queryPlayerBalance"_s, u"slow"_s, -1, 800));
    QVERIFY(m_demo.setFault(u"getPlayerVipStatus"_s, u"slow"_s, -1, 800));
    ReplyCounter replies;
    host.reappear();
    // A count of 2 includes the first load's request, so the slow requests of this load are
    // already in flight before the logout.
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"getPlayerVipStatus"_s).size(), 2, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"queryPlayerBalance"_s).size(), 2, 15000);
    UserAccount::remove();
    host.reappear();
    // Checked before and after the late replies land: the logged-out state must hold in both
    // cases.
    const QStringList loggedOut{{}, {}, {}, {}, u"￥0.00"_s, u"￥0.00"_s};
    QCOMPARE(host.shown(), loggedOut);
    QVERIFY(replies.waitFor(2));
    QCOMPARE(host.shown(), loggedOut);
}

// The balance asked as the screen shows answers late; meanwhile money arrives and the member comes back to
// the screen, whose new load shows it. The late answer that lands then changes nothing.
void tst_MineController::olderBalanceNeverReplacesANewerOne() {
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    const QString balance = u"queryPlayerBalance"_s;
    // The first balance reply is kept back by the demo; the counter exists before the screen
    // shows, so it counts that load too.
    QVERIFY(m_demo.holdReplies(balance, 1));
    ReplyCounter replies;
    MineHost host(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.heldReplies(balance), 1, 15000);
    // A settled deposit of 100 raises the main wallet from 1288.50 to 1388.50, which the new load
    // shows.
    QVERIFY(!m_demo.makeManualDeposit(UserAccount::load()->token, u"100"_s).isEmpty());
    QVERIFY(m_demo.settleManualDeposit());
    host.reappear();
    QTRY_COMPARE_WITH_TIMEOUT(host.mainTotal(), u"￥1388.50"_s, 15000);
    // The held, older reply is released only after the newer total is on screen.
    QCOMPARE(m_demo.releaseReplies(balance), 1);
    // Two balances and two VIP statuses.
    QVERIFY(replies.waitFor(4));
    QCOMPARE(host.mainTotal(), u"￥1388.50"_s);
}

void tst_MineController::lostAnswersAreToldOncePerLoad_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("dropped reply") << u"drop"_s << u"连接被服务器中断"_s;
    QTest::newRow("time-out") << u"hang"_s << u"请求超时"_s;
}

// Both answers of one appearance are lost: the member is told once, and no balance is made up.
void tst_MineController::lostAnswersAreToldOncePerLoad() {
    QFETCH(QString, fault);
    QFETCH(QString, text);
    // A 400 ms timeout makes the hanging request fail quickly.
    kit::HttpClient::shared().setTimeoutMs(400);
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(m_demo.setFault(u"queryPlayerBalance"_s, fault));
    QVERIFY(m_demo.setFault(u"getPlayerVipStatus"_s, fault));
    RecordingFeedback feedback;
    ReplyCounter replies;
    MineHost host(m_host);
    QVERIFY(replies.waitFor(2));
    // RecordingFeedback holds each toast as its text and kind joined by a bar.
    const QString told = text + u"|ProgressFailure"_s;
    // Two requests were lost, but one toast is shown for the load.
    QCOMPARE(feedback.toasts, QStringList{told});
    QCOMPARE(host.mainTotal(), u"--"_s);
    QCOMPARE(host.gameTotal(), u"--"_s);
    QVERIFY(host.header()->levelLbl()->text().isEmpty());
    // The next appearance is another load: told again, once.
    host.reappear();
    QVERIFY(replies.waitFor(4));
    // The second load adds exactly one more toast.
    QCOMPARE(feedback.toasts, (QStringList{told, told}));
}

void tst_MineController::anotherMemberNeverSeesTheFirstMembersMoney_data() {
    QTest::addColumn<bool>("seenLoggedOut");
    QTest::newRow("after a logout seen here") << true;
    QTest::newRow("after the login ended on another tab") << false;
}

void tst_MineController::anotherMemberNeverSeesTheFirstMembersMoney() {
    QFETCH(bool, seenLoggedOut);
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(host.mainTotal(), u"￥1288.50"_s, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->levelLbl()->text().isEmpty(), 15000);
    UserAccount::remove();
    if (seenLoggedOut) {
        host.reappear();
        QCOMPARE(host.mainTotal(), u"￥0.00"_s);
    }
    logIn(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QVERIFY(m_demo.setFault(u"queryPlayerBalance"_s, u"http500raw"_s));
    QVERIFY(m_demo.setFault(u"getPlayerVipStatus"_s, u"http500raw"_s));
    // Counts the VIP requests so far, so the wait below is for this load's own request.
    const int asked = int(m_demo.requestsTo(u"getPlayerVipStatus"_s).size());
    ReplyCounter replies;
    host.reappear();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"getPlayerVipStatus"_s).size(), asked + 1, 15000);
    QVERIFY(replies.waitFor(2));
    // Neither the first member's values nor a made-up amount: empty lines, and no amount at all.
    QCOMPARE(host.mainTotal(), u"--"_s);
    QCOMPARE(host.gameTotal(), u"--"_s);
    QVERIFY(host.header()->levelLbl()->text().isEmpty());
    QVERIFY(host.header()->betLbl()->text().isEmpty());
    QCOMPARE(host.header()->titleLbl()->text(), u"您好,lihua"_s);
}

void tst_MineController::entryTaps_data() {
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("clsName");
    QTest::addColumn<QString>("opened"); // class of the new top screen, empty: none
    QTest::newRow("registered class") << true << u"SampleController"_s << u"SampleController"_s;
    QTest::newRow("chat") << true << QString() << u"FullScreenWebController"_s;
    QTest::newRow("unknown name") << true << u"NoSuchController"_s << QString();
    QTest::newRow("logged out") << false << u"SampleController"_s << QString();
}

void tst_MineController::entryTaps() {
    QFETCH(bool, loggedIn);
    QFETCH(QString, clsName);
    QFETCH(QString, opened);
    if (loggedIn)
        logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    // Compared at the end for the logged-out row: a tap while logged out must send no request.
    const int before = int(m_demo.requests().size());
    host.mine->openItem(MineBodyModel{u"示例"_s, u"MineBodyService"_s, clsName});
    kit::ViewController *top = host.navigation->topViewController();
    if (opened.isEmpty()) {
        // Nothing was pushed, so the member centre is still on top.
        QCOMPARE(top, host.mine);
    } else if (opened == u"FullScreenWebController") {
        auto *chat = qobject_cast<FullScreenWebController *>(top);
        QVERIFY(chat);
        QCOMPARE(chat->urlStr(), chatPageURL());
    } else {
        QVERIFY(dynamic_cast<SampleController *>(top));
        // The screen is built from its registered name and takes the entry's title.
        QCOMPARE(top->title(), u"示例"_s);
    }
    if (!loggedIn)
        QCOMPARE(int(m_demo.requests().size()), before);
}

void tst_MineController::loggedOutEntryAsksTheTabBarForTheLogin() {
    // The member centre sits on tab 4; a logged-out tap on an entry there pushes the login onto
    // that same stack, and the tab stays selected.
    TabBarController *tabs = m_host.showTabs(4);
    kit::NavigationController *stack = m_host.navigation();
    auto *mine = qobject_cast<MineController *>(stack->topViewController());
    QVERIFY(mine);
    QTest::mouseClick(m_host.window()->findChild<MineItemBtn *>(u"MineBodyWithdrawal"_s), Qt::LeftButton);
    QVERIFY(qobject_cast<LoginController *>(stack->topViewController()));
    QCOMPARE(tabs->selectedIndex(), 4);
}

void tst_MineController::loggedOutFooterPushesTheLogin() {
    MineHost host(m_host);
    QTest::mouseClick(host.mine->footerView(), Qt::LeftButton);
    QVERIFY(qobject_cast<LoginController *>(host.navigation->topViewController()));
}

void tst_MineController::logoutEndsTheLogin() {
    // The token is kept so that, after logout, a profile call with it can be shown to answer code
    // 161.
    const QString token = logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(host.mainTotal(), u"￥1288.50"_s, 15000);
    QTest::mouseClick(host.mine->footerView(), Qt::LeftButton);
    // A progress overlay shows while the logout runs; afterwards the account is gone, the totals
    // and greeting are reset and a parting message is shown.
    QVERIFY(host.overlayTexts().contains(u"登出中..."_s));
    QTRY_COMPARE_WITH_TIMEOUT(host.mine->footerView()->text(), u"登录"_s, 15000);
    QVERIFY(!UserAccount::load());
    QCOMPARE(host.mainTotal(), u"￥0.00"_s);
    QVERIFY(host.header()->titleLbl()->text().isEmpty());
    QVERIFY(host.overlayTexts().contains(u"您已安全退出"_s));
    QCOMPARE(m_demo.memberCall(u"getPlayerProfile"_s, token).value(u"code").toInt(), 161);
}

void tst_MineController::refusedLogoutKeepsTheLogin() {
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    QVERIFY(m_demo.setFailure(u"logout"_s, 120, u"您有未结算的注单，暂时无法登出"_s));
    QTest::mouseClick(host.mine->footerView(), Qt::LeftButton);
    // Refused with code 120: the refusal text is shown, no progress text is left, and the member
    // stays logged in.
    QTRY_COMPARE_WITH_TIMEOUT(host.overlayTexts().count(u"您有未结算的注单，暂时无法登出"_s), 2, 15000);
    QVERIFY(!host.overlayTexts().contains(u"登出中..."_s));
    QVERIFY(UserAccount::load());
    QCOMPARE(host.mine->footerView()->text(), u"登出"_s);
}

void tst_MineController::silentLogoutLeavesNothingBehind() {
    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineHost host(m_host);
    QVERIFY(m_demo.setFault(u"logout"_s, u"code160"_s));
    QTest::mouseClick(host.mine->footerView(), Qt::LeftButton);
    // A code160 answer: the one logout request is sent, the overlays clear, and the account and
    // footer stay as they were.
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"logout"_s).size(), 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().isEmpty(), 15000);
    QVERIFY(UserAccount::load());
    QCOMPARE(host.mine->footerView()->text(), u"登出"_s);
}

void tst_MineController::resourceShapes_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QList<int>>("shownPerRow");
    // A missing file or a top-level object gives no rows. A row of four shows three, the fourth is
    // dropped rather than moved to the next row, and the next row shows its one entry.
    QTest::newRow("missing") << QByteArray() << QList<int>{};
    QTest::newRow("object at the top") << QByteArray(R"({"title":"提款"})") << QList<int>{};
    QTest::newRow("row of two") << QByteArray(
                                       R"([[{"title":"甲","img":"MineBodyWithdrawal"},{"title":"乙"}]])")
                                << QList<int>{2};
    QTest::newRow("row of four")
        << QByteArray(R"([[{"title":"甲"},{"title":"乙"},{"title":"丙"},{"title":"丁"}],[{"title":"戊"}]])")
        << QList<int>{3, 1};
}

void tst_MineController::resourceShapes() {
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, shownPerRow);
    QTemporaryDir dir;
    // Points the entry-file lookup at an empty temporary folder, where only this row's file is
    // written; cleanup clears the root again.
    LocalBundle::setRoot(dir.path());
    if (!file.isEmpty()) {
        QFile out(dir.filePath(u"MineBodyModel.json"_s));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    MineHost host(m_host);
    QCOMPARE(host.mine->tableView()->numberOfRows(0), shownPerRow.size());
    // The footer stays visible even with no rows.
    QVERIFY(host.mine->footerView()->isVisible());
    for (int row = 0; row < shownPerRow.size(); ++row) {
        MineBodyCell *cell = host.row(row);
        QVERIFY(cell);
        for (int i = 0; i < MineBodyCell::btnCount; ++i)
            QCOMPARE(!cell->button(i)->text().isEmpty(), i < shownPerRow.at(row));
    }
    if (shownPerRow == QList<int>{2}) {
        // The first entry names an image and shows an icon; the second has none and shows no icon.
        // Tapping the third, empty slot while logged in pushes nothing.
        QVERIFY(!host.row(0)->button(0)->icon().isNull());
        QVERIFY(host.row(0)->button(1)->icon().isNull()); // no image of that name
        logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
        QTest::mouseClick(host.row(0)->button(2), Qt::LeftButton);
        QCOMPARE(host.navigation->topViewController(), host.mine);
    }
}

void tst_MineController::spareButtonsOfAReusedRowAreEmpty() {
    MineBodyCell cell;
    cell.setItems(QList<MineBodyModel>{{u"甲"_s, u"MineBodyWithdrawal"_s, {}},
                                       {u"乙"_s, u"MineBodyTransfer"_s, {}},
                                       {u"丙"_s, u"MineBodySafeSet"_s, {}}});
    // Reusing a cell with fewer entries must empty and hide the slots the longer row filled.
    cell.setItems(QList<MineBodyModel>{{u"丁"_s, u"MineBodyService"_s, {}}});
    QCOMPARE(cell.button(0)->text(), u"丁"_s);
    QVERIFY(cell.button(1)->text().isEmpty());
    QVERIFY(cell.button(2)->icon().isNull());
    // An empty slot is nothing a tap, the focus chain or a screen reader can reach.
    QVERIFY(cell.button(0)->isVisibleTo(&cell));
    QVERIFY(!cell.button(1)->isVisibleTo(&cell) && !cell.button(2)->isVisibleTo(&cell));
    int taps = 0;
    // Taps are counted through the cell's handler: the hidden spare slot adds none, the filled one
    // adds one.
    cell.itemClickedHandler = [&taps](const MineBodyModel &) { ++taps; };
    cell.button(2)->click();
    QCOMPARE(taps, 0);
    cell.button(0)->click();
    QCOMPARE(taps, 1);
}

void tst_MineController::accessibilityPressDoesWhatATapDoes() {
    MineHost host(m_host);
    // The footer's spoken name is its visible label, and a press through the gesture helper pushes
    // the login like a tap.
    QCOMPARE(QAccessible::queryAccessibleInterface(host.mine->footerView())->text(QAccessible::Name),
             u"登录"_s);
    KitGestures::press(host.mine->footerView());
    QTRY_VERIFY(qobject_cast<LoginController *>(host.navigation->topViewController()));
    host.navigation->popViewControllerAnimated(false);

    logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    MineItemBtn *chat = nullptr;
    // The chat entry is found by its label; if more than one matches, the last one found is used.
    for (MineItemBtn *button : host.window.findChildren<MineItemBtn *>())
        if (button->text() == u"在线客服")
            chat = button;
    QVERIFY(chat);
    QCOMPARE(QAccessible::queryAccessibleInterface(chat)->text(QAccessible::Name), u"在线客服"_s);
    KitGestures::press(chat);
    QTRY_VERIFY(qobject_cast<FullScreenWebController *>(host.navigation->topViewController()));
    // The main total carries an accessible description as well as its shown amount.
    QCOMPARE(QAccessible::queryAccessibleInterface(host.header()->primaryAmountValueLbl())
                 ->text(QAccessible::Description),
             u"主钱包总额"_s);
}

// What a screen reader walks on the member centre: every object with a press is named, and the rows, which
// only hold the entry buttons, have no press of their own.
void tst_MineController::everyPressHasANameAndRowsHaveNone() {
    MineHost host(m_host);
    // Waits for the third row so the walk covers every entry row.
    QTRY_VERIFY(host.row(2));
    QStringList unnamed;
    QStringList pressed;
    // Depth-first walk that skips invisible nodes, so hidden spare slots are left out. Each
    // pressable node goes to "pressed" by name, or to "unnamed" by object name so a failure says
    // which node it is.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->state().invisible)
            return;
        QAccessibleActionInterface *actions = node->actionInterface();
        if (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            const QString name = node->text(QAccessible::Name);
            (name.isEmpty() ? unnamed : pressed) << (name.isEmpty() ? node->object()->objectName() : name);
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(host.mine->view()));
    QCOMPARE(unnamed, QStringList());
    QVERIFY2(pressed.contains(u"在线客服"_s) && pressed.contains(u"登录"_s), qPrintable(pressed.join(u',')));
    // The bundled file gives three rows, and none of them may offer a press of its own.
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(host.row(i));
        QVERIFY(!row->actionInterface() ||
                !row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
}

QTEST_MAIN(tst_MineController)
#include "tst_MineController.moc"
