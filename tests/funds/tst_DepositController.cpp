// The deposit tab against the demo platform: the category grid, the channel cards, opening a channel's form,
// the refresh on every outcome, a reload for another member and images drawn once.
#include "support/KeyboardWalk.h"
#include "support/KitGestures.h"
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"
#include "support/screen/ScreenHost.h"

#include "app/model/UserAccount.h"
#include "app/view/SubmitHint.h"
#include "app/viewmodel/ApiErrMsgViewModel.h"
#include "funds/view/DepositBodyCell.h"
#include "funds/view/DepositChannelForm.h"
#include "funds/view/DepositController.h"
#include "funds/view/DepositHeaderBtn.h"
#include "funds/view/DepositHeaderView.h"
#include "funds/viewmodel/DepositBodyViewModel.h"
#include "platform/core/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "shell/TabBarController.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int replyMs = 20000;
constexpr int depositTab = 2;

// Stand-ins for the two forms, so that the tab's routing is seen apart from the forms themselves.
class FormStub : public kit::ViewController, public DepositChannelForm {
public:
    using kit::ViewController::ViewController;
    void setBankTypeId(const QString &bankTypeId) override { m_bankTypeId = bankTypeId; }
    QString m_bankTypeId;
};
class AutoFormStub : public FormStub {
public:
    using FormStub::FormStub;
};
class ManualFormStub : public FormStub {
public:
    using FormStub::FormStub;
};

using KitGestures::press;

// The app's tab bar in the host's phone window with the deposit tab open.
struct DepositHost {
    ScreenHost &screens;
    TabBarController *tabs;
    kit::NavigationController *navigation;
    DepositController *screen;

    explicit DepositHost(ScreenHost &screenHost)
        : screens(screenHost), tabs(screens.showTabs(depositTab)), navigation(screens.navigation()),
          screen(qobject_cast<DepositController *>(navigation->viewControllers().first())) {}

    kit::TableView *table() const { return screen->tableView(); }
    DepositHeaderView *header() const { return screen->headerView(); }
    kit::RefreshHeader *refresh() const { return table()->refreshHeader(); }
    bool idle() const { return refresh() && !refresh()->isRefreshing(); }
    QStringList titles() const {
        QStringList names;
        for (DepositHeaderBtn *button : header()->buttons())
            names << button->accessibleName();
        return names;
    }
    DepositBodyCell *card(int row) const {
        return static_cast<DepositBodyCell *>(table()->cellForRow(kit::IndexPath::forRow(row, 0)));
    }
    QStringList cardTexts() const {
        QStringList texts;
        for (int row = 0; row < table()->numberOfRows(0); ++row)
            texts << card(row)->titleLbl()->text() + u'|' + card(row)->detailLbl()->text();
        return texts;
    }
    QString sectionTitle() const {
        auto *view = table()->findChild<kit::TableViewHeaderFooterView *>();
        return view && view->isVisible() ? view->textLabel()->text() : QString();
    }
    void tapCategory(int index) const { QTest::mouseClick(header()->buttons().at(index), Qt::LeftButton); }
    void pullDown() const { refresh()->beginRefreshing(); }
    // Shows the tab's root again, as a return from another tab does.
    void reappear() const {
        screen->viewWillAppear(false);
        screen->viewDidAppear(false);
    }
};

DepositBodySectionModel category(const QString &title) {
    DepositBodySectionModel model;
    model.title = title;
    return model;
}
} // namespace

class tst_DepositController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void loadShowsTheGridAndTheFirstCategorysCards();
    void headerHeightFollowsTheCategories_data();
    void headerHeightFollowsTheCategories();
    void iconsComeFromTheTitle_data();
    void iconsComeFromTheTitle();
    void limitsShowExactly();
    void limitsBeyondMoneyReadAsNoLimit();
    void channelsWithoutLimitsSayNoLimit();
    void tappingACategoryShowsItsChannels();
    void channelsOpenTheFormOfTheirPayType_data();
    void channelsOpenTheFormOfTheirPayType();
    void formClassNamesFollowThePayTypeExactly_data();
    void formClassNamesFollowThePayTypeExactly();
    void refreshEndsOnEveryOutcomeKeepingTheCategories_data();
    void refreshEndsOnEveryOutcomeKeepingTheCategories();
    void theChosenCategoryStaysWhenTheListComesAgain_data();
    void theChosenCategoryStaysWhenTheListComesAgain();
    void aLateListKeepsTheNewerPick();
    void aCategoryThatLeftIsToldAndItsPlaceWaitsToBeSeen();
    void aPickAmongCategoriesOfOneIdWhoseNumberChanged_data();
    void aPickAmongCategoriesOfOneIdWhoseNumberChanged();
    void noCategoriesEmptyTheGrid();
    void anotherMemberGetsTheChannelsLoadedAgain();
    void aSecondVisitAndAPullDrawNoImageAgain();
    void everyControlWorksThroughAccessibility();
    void theChannelAimedAtOpensAfterTheChannelsMove_data();
    void theChannelAimedAtOpensAfterTheChannelsMove();
    void aChannelOpensByKeys();

private:
    void logIn(const QString &user = DemoPlatform::demoUser,
               const QString &password = DemoPlatform::demoPassword);
    void waitForGrid(DepositHost &host);
    // Taps the category of `title` and puts the keyboard focus on its button.
    void pickWithFocus(DepositHost &host, const QString &title);
    // Pulls the list down once the platform serves the categories `ids`, until the new list is shown.
    void reloadCategories(DepositHost &host, const QStringList &ids);

    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
};

void tst_DepositController::initTestCase() {
    ApiErrMsgViewModel errorTexts;
    errorTexts.loadBundledJSON();
    QVERIFY(m_host.start());
    // After the app's own classes, so that the stand-ins take their names.
    kit::ClassRegistry::shared().registerClass<AutoFormStub>(u"AutoConfirmController"_s);
    kit::ClassRegistry::shared().registerClass<ManualFormStub>(u"ManualConfirmController"_s);
}

void tst_DepositController::init() {
    QVERIFY(m_host.reset());
}

void tst_DepositController::logIn(const QString &user, const QString &password) {
    QVERIFY(!m_host.logIn(user, password).isEmpty());
    QVERIFY(UserAccount::load());
}

void tst_DepositController::waitForGrid(DepositHost &host) {
    QTRY_VERIFY_WITH_TIMEOUT(!host.header()->buttons().isEmpty() && host.idle(), replyMs);
}

void tst_DepositController::loadShowsTheGridAndTheFirstCategorysCards() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    QCOMPARE(host.titles(), QStringList({u"支付宝支付"_s, u"微信支付"_s, u"银联云闪付"_s, u"银行转帐支付"_s,
                                         u"加密货币"_s, u"快捷支付"_s, u"京东支付"_s, u"QQ支付"_s,
                                         u"网银支付"_s, u"ATM/柜台"_s, u"线下门店"_s}));
    QCOMPARE(host.header()->selectedBtn(), host.header()->buttons().first());
    QVERIFY(host.header()->buttons().first()->isSelected());
    QCOMPARE(host.screen->selectedIndex(), 0);
    QCOMPARE(host.cardTexts(), QStringList({u"支付宝扫码|存款限制：¥100.00-¥5000.00"_s,
                                            u"支付宝H5|存款限制：¥50.00-¥3000.00"_s}));
    QTRY_COMPARE(host.sectionTitle(), u"支付宝支付"_s);
    // Three rows of buttons; the table's header takes the grid's height.
    const qreal side = DepositHeaderView::btnWH();
    QCOMPARE(host.header()->viewH(), 45 + 3 * (15 + side));
    QCOMPARE(host.header()->height(), int(std::ceil(45 + 3 * (15 + side))));
    const QRect fifth = host.header()->buttons().at(4)->geometry();
    QCOMPARE(fifth.topLeft(), QPoint(0, int(side + 15)));
    // Cards 15 points in from the sides with a 10-point gap below, 80 points a row.
    QCOMPARE(host.card(0)->contentView()->geometry(), host.card(0)->rect().adjusted(15, 0, -15, -10));
    QCOMPARE(host.table()->rectForRow(kit::IndexPath::forRow(1, 0)).height(), 80.0);
    const QJsonObject sent = m_demo.lastRequest(u"depositPaymentCategories"_s);
    QCOMPARE(sent.value(u"fields").toObject().value(u"is_mobile").toString(), u"1"_s);
    QCOMPARE(sent.value(u"fields").toObject().value(u"format").toString(), u"1"_s);
}

void tst_DepositController::headerHeightFollowsTheCategories_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one row full") << 4 << 1;
    QTest::newRow("second row begun") << 5 << 2;
    QTest::newRow("second row full") << 8 << 2;
}

void tst_DepositController::headerHeightFollowsTheCategories() {
    QFETCH(int, count);
    QFETCH(int, rows);
    DepositHeaderView header;
    QList<DepositBodySectionModel> items;
    for (int i = 0; i < count; ++i)
        items << category(u"类别%1"_s.arg(i));
    header.setItems(items);
    // On the 375-point screen a button is (375 - 60) / 4 = 78.75 points wide.
    QCOMPARE(DepositHeaderView::btnWH(), 78.75);
    QCOMPARE(header.viewH(), 45 + rows * (15 + 78.75));
    QCOMPARE(header.buttons().size(), count);
    QCOMPARE(header.selectedBtn(), count ? header.buttons().first() : nullptr);
}

void tst_DepositController::iconsComeFromTheTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::newRow("wechat") << u"微信支付"_s << u"DepositWXPay"_s;
    QTest::newRow("atm") << u"ATM/柜台"_s << u"DepositATMPay"_s;
    QTest::newRow("coin") << u"加密货币"_s << u"DepositEncryCurrency"_s;
    QTest::newRow("trailing space") << u"微信支付 "_s << u"DepositBankTransfer"_s;
    QTest::newRow("other case") << u"qq支付"_s << u"DepositBankTransfer"_s;
    QTest::newRow("unknown") << u"线下门店"_s << u"DepositBankTransfer"_s;
}

// The server's own "icon" is never used: the title picks the picture.
void tst_DepositController::iconsComeFromTheTitle() {
    QFETCH(QString, title);
    QFETCH(QString, icon);
    DepositBodyViewModel viewModel;
    const QJsonObject category{{u"category_text"_s, title}, {u"icon"_s, u"http://elsewhere/x.png"_s}};
    QVERIFY(viewModel.handleResult(kit::Json(QJsonObject{{u"payment_cats"_s, QJsonArray{category}}}))
                .isSuccess());
    QCOMPARE(viewModel.modelData.first().icon, icon);
}

void tst_DepositController::limitsShowExactly() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    // A limit beyond 2^24 keeps every digit; a limit sent as text reads as the number.
    host.tapCategory(8);
    QCOMPARE(host.cardTexts(), QStringList({u"网银在线|存款限制：¥100.00-¥16777217.00"_s}));
    host.tapCategory(6);
    QCOMPARE(host.cardTexts(), QStringList({u"京东钱包|存款限制：¥50.00-¥2000.00"_s}));
}

// A limit the platform writes past what money holds (1e20 arrives as the largest integer) bounds nothing.
void tst_DepositController::limitsBeyondMoneyReadAsNoLimit() {
    DepositBodyModel channel;
    channel.minDeposit = 100;
    channel.maxDeposit = kit::Json::parse("[1e20]")[0].integer();
    QCOMPARE(DepositBodyCell::limitsText(channel), u"存款限制：¥100.00-不限"_s);
    channel.minDeposit = -channel.maxDeposit;
    channel.maxDeposit = 9'223'372'036'854;
    QCOMPARE(DepositBodyCell::limitsText(channel), u"存款限制：不限-¥9223372036854.00"_s);
}

// A platform whose channels name no limits: the cards say so, never a range of ¥0.00.
void tst_DepositController::channelsWithoutLimitsSayNoLimit() {
    QVERIFY(m_host.demo.omitDepositLimits());
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    QCOMPARE(host.cardTexts(), QStringList({u"支付宝扫码|存款限制：不限"_s, u"支付宝H5|存款限制：不限"_s}));
    QCOMPARE(host.card(0)->accessibleDescription(), u"存款限制：不限"_s);
}

void tst_DepositController::tappingACategoryShowsItsChannels() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    host.tapCategory(3);
    QCOMPARE(host.screen->selectedIndex(), 3);
    QVERIFY(host.header()->buttons().at(3)->isSelected());
    QVERIFY(!host.header()->buttons().at(0)->isSelected());
    QCOMPARE(host.cardTexts(), QStringList({u"工商银行转账|存款限制：¥100.00-¥50000.00"_s,
                                            u"招商银行转账|存款限制：¥100.00-¥50000.00"_s,
                                            u"建设银行转账|存款限制：¥100.00-¥50000.00"_s,
                                            u"农业银行转账|存款限制：¥100.00-¥50000.00"_s}));
    QTRY_COMPARE(host.sectionTitle(), u"银行转帐支付"_s);
    // A category without channels shows its title and no card.
    host.tapCategory(9);
    QCOMPARE(host.table()->numberOfRows(0), 0);
    QTRY_COMPARE(host.sectionTitle(), u"ATM/柜台"_s);
    // The selected category again: the same cards.
    host.tapCategory(9);
    QCOMPARE(host.screen->selectedIndex(), 9);
}

void tst_DepositController::channelsOpenTheFormOfTheirPayType_data() {
    QTest::addColumn<int>("categoryIndex");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("opened"); // the stand-in's class, empty for nothing
    QTest::addColumn<QString>("bankTypeId");
    QTest::newRow("auto") << 0 << 1 << u"auto"_s << u"202"_s;
    QTest::newRow("manual") << 4 << 0 << u"manual"_s << u"401"_s;
    QTest::newRow("offline") << 10 << 0 << QString() << QString();
    QTest::newRow("row out of range") << 0 << 5 << QString() << QString();
}

void tst_DepositController::channelsOpenTheFormOfTheirPayType() {
    QFETCH(int, categoryIndex);
    QFETCH(int, row);
    QFETCH(QString, opened);
    QFETCH(QString, bankTypeId);
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    host.tapCategory(categoryIndex);
    if (row < host.table()->numberOfRows(0))
        QTest::mouseClick(host.card(row), Qt::LeftButton);
    else
        host.table()->selectRow(kit::IndexPath::forRow(row, 0));
    if (opened.isEmpty()) {
        QCOMPARE(host.navigation->viewControllers().size(), 1);
        return;
    }
    QTRY_COMPARE(host.navigation->viewControllers().size(), 2);
    kit::ViewController *top = host.navigation->topViewController();
    auto *form = dynamic_cast<FormStub *>(top);
    QVERIFY(form);
    QCOMPARE(opened == u"auto" ? bool(dynamic_cast<AutoFormStub *>(top))
                               : bool(dynamic_cast<ManualFormStub *>(top)),
             true);
    QCOMPARE(form->m_bankTypeId, bankTypeId);
}

void tst_DepositController::formClassNamesFollowThePayTypeExactly_data() {
    QTest::addColumn<QString>("paytype");
    QTest::addColumn<QString>("className");
    QTest::newRow("auto") << u"auto"_s << u"AutoConfirmController"_s;
    QTest::newRow("manual") << u"manual"_s << u"ManualConfirmController"_s;
    QTest::newRow("other case") << u"Auto"_s << QString();
    QTest::newRow("offline") << u"offline"_s << QString();
    QTest::newRow("padded") << u"auto "_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_DepositController::formClassNamesFollowThePayTypeExactly() {
    QFETCH(QString, paytype);
    QFETCH(QString, className);
    QCOMPARE(DepositController::formClassName(paytype), className);
}

void tst_DepositController::refreshEndsOnEveryOutcomeKeepingTheCategories_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("code 1") << u"code1"_s;
    QTest::newRow("code 160") << u"code160"_s;
    QTest::newRow("server failure") << u"http500env"_s;
    QTest::newRow("no envelope") << u"nonjson"_s;
    QTest::newRow("success without categories") << u"hugenumber"_s;
}

void tst_DepositController::refreshEndsOnEveryOutcomeKeepingTheCategories() {
    QFETCH(QString, fault);
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    host.tapCategory(2);
    QVERIFY(m_demo.setFault(u"depositPaymentCategories"_s, fault));
    const int before = m_demo.requestsTo(u"depositPaymentCategories"_s).size();
    host.pullDown();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"depositPaymentCategories"_s).size(), before + 1, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(host.idle(), replyMs);
    // The categories held are shown again, the member's choice with them.
    QCOMPARE(host.titles().size(), 11);
    QCOMPARE(host.screen->selectedIndex(), 2);
    QCOMPARE(host.cardTexts(), QStringList({u"云闪付扫码|存款限制：¥200.00-¥20000.00"_s}));
    QCOMPARE(host.header()->notice(), QString());
}

void tst_DepositController::theChosenCategoryStaysWhenTheListComesAgain_data() {
    QTest::addColumn<QStringList>("first"); // the category ids of the first load, empty: all of them
    QTest::addColumn<QStringList>("again"); // and of the pull's
    QTest::addColumn<int>("index");         // where the chosen category stands then
    QTest::addColumn<QStringList>("oneId"); // categories sent under one id, that of the first
    const QStringList all;
    QTest::newRow("another order") << all << u"2,4,1,3,5,6,7,8,9,10,11"_s.split(u',') << 1 << all;
    QTest::newRow("fewer before it") << all << u"1,4,5"_s.split(u',') << 1 << all;
    QTest::newRow("more before it") << u"4,5"_s.split(u',') << all << 3 << all;
    // 网银支付 (auto) and 银行转帐支付 (manual) under one id: the manual one is the second of that key, and
    // stays the second, never taken for the first.
    QTest::newRow("one id, the same list")
        << u"1,9,4,5"_s.split(u',') << u"1,9,4,5"_s.split(u',') << 2 << u"9,4"_s.split(u',');
    QTest::newRow("one id, more before them")
        << u"9,4"_s.split(u',') << u"1,2,9,4"_s.split(u',') << 3 << u"9,4"_s.split(u',');
}

void tst_DepositController::pickWithFocus(DepositHost &host, const QString &title) {
    const int chosen = int(host.titles().indexOf(title));
    QVERIFY(chosen >= 0);
    host.tapCategory(chosen);
    DepositHeaderBtn *button = host.header()->buttons().at(chosen);
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
}

void tst_DepositController::reloadCategories(DepositHost &host, const QStringList &ids) {
    const qsizetype asked = m_demo.requestsTo(u"depositPaymentCategories"_s).size();
    QVERIFY(m_demo.serveDepositCategories(ids));
    host.pullDown();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"depositPaymentCategories"_s).size(), asked + 1, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(host.idle(), replyMs);
}

// The grid, the channels and what a channel opens follow the category the member chose, by its id, and
// the keyboard focus stays on its button.
void tst_DepositController::theChosenCategoryStaysWhenTheListComesAgain() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, again);
    QFETCH(int, index);
    QFETCH(QStringList, oneId);
    QVERIFY(m_demo.serveDepositCategories(first));
    QVERIFY(m_demo.serveDepositCategoriesUnderOneId(oneId));
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    pickWithFocus(host, u"银行转帐支付"_s);
    DepositHeaderBtn *button = host.header()->selectedBtn();
    reloadCategories(host, again);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(host.screen->selectedIndex(), index);
    QCOMPARE(host.header()->selectedBtn()->accessibleName(), u"银行转帐支付"_s);
    QCOMPARE(host.titles().at(index), u"银行转帐支付"_s);
    QCOMPARE(host.table()->numberOfRows(0), 4);
    QCOMPARE(host.card(0)->titleLbl()->text(), u"工商银行转账"_s);
    QTRY_COMPARE(host.sectionTitle(), u"银行转帐支付"_s);
    QCOMPARE(host.header()->notice(), QString());
    QVERIFY(button->hasFocus());
    QCOMPARE(host.header()->selectedBtn(), button);

    QTest::mouseClick(host.card(0), Qt::LeftButton);
    QTRY_COMPARE(host.navigation->viewControllers().size(), 2);
    auto *form = dynamic_cast<ManualFormStub *>(host.navigation->topViewController());
    QVERIFY(form);
    QCOMPARE(form->m_bankTypeId, u"301"_s);
}

// A list asked before the member's pick and answered after it leaves the pick as it is.
void tst_DepositController::aLateListKeepsTheNewerPick() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    QVERIFY(m_demo.serveDepositCategories(u"9,8,7,6,5,4,3,2,1"_s.split(u',')));
    QVERIFY(m_demo.holdReplies(u"depositPaymentCategories"_s, 1));
    host.pullDown();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.heldReplies(u"depositPaymentCategories"_s), 1, replyMs);
    host.tapCategory(1); // 微信支付, in the grid as it stood
    QCOMPARE(m_demo.releaseReplies(u"depositPaymentCategories"_s), 1);
    QTRY_VERIFY_WITH_TIMEOUT(host.idle(), replyMs);
    QCOMPARE(host.titles().first(), u"网银支付"_s);
    QCOMPARE(host.header()->selectedBtn()->accessibleName(), u"微信支付"_s);
    QCOMPARE(host.screen->selectedIndex(), 7);
    QCOMPARE(host.cardTexts(), QStringList({u"微信扫码|存款限制：¥100.00-¥3000.00"_s}));
    QCOMPARE(host.header()->notice(), QString());
    QCOMPARE(host.screen->whyChannelsWait(), QString());
}

// The category shown is gone: the first one takes its place, a line under the grid says so, and a channel
// tap opens nothing until the member has seen the new channels for a moment.
void tst_DepositController::aCategoryThatLeftIsToldAndItsPlaceWaitsToBeSeen() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    host.tapCategory(3);
    const int grid = host.header()->height();
    QVERIFY(m_demo.serveDepositCategories(u"1,2,3,5,6"_s.split(u',')));
    host.pullDown();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"depositPaymentCategories"_s).size(), 2, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(host.idle(), replyMs);
    QCOMPARE(host.header()->selectedBtn()->accessibleName(), u"支付宝支付"_s);
    QCOMPARE(host.cardTexts(), QStringList({u"支付宝扫码|存款限制：¥100.00-¥5000.00"_s,
                                            u"支付宝H5|存款限制：¥50.00-¥3000.00"_s}));
    const QString told = u"「银行转帐支付」已不在列表中，已改为「支付宝支付」"_s;
    QCOMPARE(host.header()->notice(), told);
    QCOMPARE(host.header()->container()->accessibleDescription(), told);
    QVERIFY(host.header()->noticeLine()->isVisible());
    // Two rows of buttons now, and the line under them.
    const qreal side = DepositHeaderView::btnWH();
    QVERIFY(host.header()->height() > int(45 + 2 * (15 + side)));
    QVERIFY(host.header()->noticeLine()->geometry().top() >= host.header()->container()->geometry().bottom());

    QVERIFY(!host.screen->whyChannelsWait().isEmpty());
    QTest::mouseClick(host.card(0), Qt::LeftButton);
    QVERIFY(m_host.overlayTexts().contains(host.screen->whyChannelsWait()));
    QCOMPARE(host.navigation->viewControllers().size(), 1);
    // Seen for a moment, the channel opens; the line stays until the member picks a category.
    QTRY_COMPARE(host.screen->whyChannelsWait(), QString());
    QTest::mouseClick(host.card(1), Qt::LeftButton);
    QTRY_COMPARE(host.navigation->viewControllers().size(), 2);
    QCOMPARE(static_cast<FormStub *>(host.navigation->topViewController())->m_bankTypeId, u"202"_s);
    QCOMPARE(host.header()->notice(), told);
    host.navigation->popViewControllerAnimated(false);
    QTRY_COMPARE(host.navigation->viewControllers().size(), 1);
    host.tapCategory(1);
    QCOMPARE(host.header()->notice(), QString());
    QCOMPARE(host.header()->container()->accessibleDescription(), QString());
    QVERIFY(!host.header()->noticeLine()->isVisible());
    QVERIFY(host.header()->height() < grid);
}

void tst_DepositController::aPickAmongCategoriesOfOneIdWhoseNumberChanged_data() {
    QTest::addColumn<QStringList>("first"); // the category ids of the first load
    QTest::addColumn<QStringList>("again"); // and of the pull's
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("kept");
    // 网银支付 (auto) and 银行转帐支付 (manual) under one id: with one of them more or less, their turn says
    // nothing, but the one picked is still told apart where it stands where it stood or by its title.
    QTest::newRow("the first of them leaves, the first picked: gone, told")
        << u"1,9,4,5"_s.split(u',') << u"1,4,5"_s.split(u',') << u"网银支付"_s << false;
    QTest::newRow("one comes before the one picked: told apart by its title")
        << u"1,4,5"_s.split(u',') << u"1,9,4,5"_s.split(u',') << u"银行转帐支付"_s << true;
    QTest::newRow("one comes after the one picked: it stands where it stood")
        << u"1,9,5"_s.split(u',') << u"1,9,4,5"_s.split(u',') << u"网银支付"_s << true;
}

// The pick, and the focus on its button, never pass to the other category of its id: the pick stays on its
// category, or it is gone, told, and the channels wait to be seen.
void tst_DepositController::aPickAmongCategoriesOfOneIdWhoseNumberChanged() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, again);
    QFETCH(QString, picked);
    QFETCH(bool, kept);
    QVERIFY(m_demo.serveDepositCategories(first));
    QVERIFY(m_demo.serveDepositCategoriesUnderOneId(u"9,4"_s.split(u',')));
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    // Not the first: the fallback to the first category must be a change.
    QVERIFY(host.titles().indexOf(picked) > 0);
    pickWithFocus(host, picked);
    reloadCategories(host, again);
    if (QTest::currentTestFailed())
        return;
    if (kept) {
        QCOMPARE(host.screen->selectedIndex(), host.titles().indexOf(picked));
        QCOMPARE(host.header()->selectedBtn()->accessibleName(), picked);
        QVERIFY(host.header()->selectedBtn()->hasFocus());
        QCOMPARE(host.header()->notice(), QString());
        QCOMPARE(host.header()->container()->accessibleDescription(), QString());
        QTRY_COMPARE(host.sectionTitle(), picked);
        QCOMPARE(host.screen->whyChannelsWait(), QString());
        return;
    }
    QCOMPARE(host.screen->selectedIndex(), 0);
    QCOMPARE(host.header()->selectedBtn()->accessibleName(), u"支付宝支付"_s);
    QVERIFY(host.header()->selectedBtn()->hasFocus());
    const QString told = u"「%1」已不在列表中，已改为「支付宝支付」"_s.arg(picked);
    QCOMPARE(host.header()->notice(), told);
    QCOMPARE(host.header()->container()->accessibleDescription(), told);
    QCOMPARE(host.cardTexts(), QStringList({u"支付宝扫码|存款限制：¥100.00-¥5000.00"_s,
                                            u"支付宝H5|存款限制：¥50.00-¥3000.00"_s}));
    QVERIFY(!host.screen->whyChannelsWait().isEmpty());
    QTest::mouseClick(host.card(0), Qt::LeftButton);
    QVERIFY(m_host.overlayTexts().contains(host.screen->whyChannelsWait()));
    QCOMPARE(host.navigation->viewControllers().size(), 1);
}

// A load without categories empties a grid that had some.
void tst_DepositController::noCategoriesEmptyTheGrid() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    ScriptedApiServer server;
    QVERIFY(server.start());
    server.setReply(R"({"success":true,"code":0,"message":"","result":{"payment_cats":[]}})");
    TestEnvironment::useBaseUrl(server.baseUrl());
    host.pullDown();
    QTRY_VERIFY_WITH_TIMEOUT(host.header()->buttons().isEmpty() && host.idle(), replyMs);
    QCOMPARE(host.header()->viewH(), 45.0);
    QCOMPARE(host.header()->height(), 45);
    QCOMPARE(host.table()->numberOfRows(0), 0);
    QTRY_COMPARE(host.sectionTitle(), QString());
}

void tst_DepositController::anotherMemberGetsTheChannelsLoadedAgain() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    QCOMPARE(host.table()->numberOfRows(0), 2);
    // Shown again for the same member: nothing is asked.
    host.reappear();
    QTest::qWait(100);
    QCOMPARE(m_demo.requestsTo(u"depositPaymentCategories"_s).size(), 1);

    logIn(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    host.reappear();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"depositPaymentCategories"_s).size(), 2, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(host.idle(), replyMs);
    const QJsonObject sent = m_demo.lastRequest(u"depositPaymentCategories"_s);
    QCOMPARE(sent.value(u"fields").toObject().value(u"username").toString(), DemoPlatform::secondUser);
    // This member has one Alipay channel fewer.
    QCOMPARE(host.cardTexts(), QStringList({u"支付宝扫码|存款限制：¥100.00-¥5000.00"_s}));
}

void tst_DepositController::aSecondVisitAndAPullDrawNoImageAgain() {
    logIn();
    qint64 firstKey = 0;
    {
        DepositHost host(m_host);
        waitForGrid(host);
        firstKey = host.header()->buttons().first()->iconPixmap().cacheKey();
        QVERIFY(!host.header()->buttons().first()->iconPixmap().isNull());
        host.pullDown();
        QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"depositPaymentCategories"_s).size(), 2, replyMs);
        QTRY_VERIFY_WITH_TIMEOUT(host.idle(), replyMs);
        QCOMPARE(host.header()->buttons().first()->iconPixmap().cacheKey(), firstKey);
    }
    DepositHost again(m_host);
    waitForGrid(again);
    QCOMPARE(again.header()->buttons().first()->iconPixmap().cacheKey(), firstKey);
    QCOMPARE(m_demo.requestCount(u"/images/"_s), 0);
}

void tst_DepositController::everyControlWorksThroughAccessibility() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    for (DepositHeaderBtn *button : host.header()->buttons())
        QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
    press(host.header()->buttons().at(1));
    QTRY_COMPARE(host.screen->selectedIndex(), 1);
    QCOMPARE(host.cardTexts(), QStringList({u"微信扫码|存款限制：¥100.00-¥3000.00"_s}));
    QAccessibleInterface *card = QAccessible::queryAccessibleInterface(host.card(0));
    QCOMPARE(card->text(QAccessible::Name), u"微信扫码"_s);
    press(host.card(0));
    QTRY_COMPARE(host.navigation->viewControllers().size(), 2);
    QCOMPARE(static_cast<FormStub *>(host.navigation->topViewController())->m_bankTypeId, u"211"_s);
}

// The member aims at 支付宝H5, the second of 支付宝支付's two channels; a pull brings them the other way
// round. Whichever way the member then activates it, the channel aimed at opens: a finger held down across
// the answer, the keyboard focus on its row, or the object a screen reader found before it.
void tst_DepositController::theChannelAimedAtOpensAfterTheChannelsMove_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("a press held across the reload") << u"press"_s;
    QTest::newRow("the keyboard") << u"keyboard"_s;
    QTest::newRow("a screen reader's action") << u"reader"_s;
}

void tst_DepositController::theChannelAimedAtOpensAfterTheChannelsMove() {
    QFETCH(QString, way);
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    DepositBodyCell *aimed = host.card(1);
    QCOMPARE(aimed->titleLbl()->text(), u"支付宝H5"_s);
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(aimed);
    QVERIFY(heard && heard->actionInterface());
    // The finger stays where it pressed while the row under it moves away with its channel.
    const QPoint finger = aimed->mapToGlobal(aimed->rect().center());
    if (way == u"press") {
        QTest::mousePress(aimed, Qt::LeftButton);
    } else if (way == u"keyboard") {
        QVERIFY(KeyboardWalk::tabUntil(host.header()->buttons().first(),
                                       [] { return KeyboardWalk::focused<DepositBodyCell>(); }));
        KeyboardWalk::press(Qt::Key_End);
        QVERIFY(KeyboardWalk::holdsFocus(aimed));
    }

    QVERIFY(m_demo.reverseDepositChannels());
    host.pullDown();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"depositPaymentCategories"_s).size(), 2, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(host.idle(), replyMs);
    QCOMPARE(host.cardTexts(), QStringList({u"支付宝H5|存款限制：¥50.00-¥3000.00"_s,
                                            u"支付宝扫码|存款限制：¥100.00-¥5000.00"_s}));
    QCOMPARE(host.navigation->viewControllers().size(), 1);

    if (way == u"press")
        QTest::mouseRelease(aimed, Qt::LeftButton, {}, aimed->mapFromGlobal(finger));
    else if (way == u"keyboard")
        KeyboardWalk::press(Qt::Key_Return);
    else
        heard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(host.navigation->viewControllers().size(), 2);
    QCOMPARE(static_cast<FormStub *>(host.navigation->topViewController())->m_bankTypeId, u"202"_s);
}

// A keyboard-only member picks a category and opens one of its channels: Tab reaches the list from the
// grid, the arrows walk its rows and Return opens the row the focus is on.
void tst_DepositController::aChannelOpensByKeys() {
    logIn();
    DepositHost host(m_host);
    waitForGrid(host);
    DepositHeaderBtn *transfer = host.header()->buttons().at(3);
    QVERIFY(KeyboardWalk::tabUntil(transfer, [transfer] { return transfer->hasFocus(); }));
    KeyboardWalk::press(Qt::Key_Space);
    QCOMPARE(host.screen->selectedIndex(), 3);
    QCOMPARE(host.table()->numberOfRows(0), 4);

    QVERIFY(KeyboardWalk::tabUntil(transfer, [] { return KeyboardWalk::focused<DepositBodyCell>(); }));
    KeyboardWalk::press(Qt::Key_Home);
    QVERIFY(KeyboardWalk::holdsFocus(host.card(0)));
    KeyboardWalk::press(Qt::Key_Down);
    KeyboardWalk::press(Qt::Key_Down);
    QVERIFY(KeyboardWalk::holdsFocus(host.card(2)));
    KeyboardWalk::press(Qt::Key_Up);
    QVERIFY(KeyboardWalk::holdsFocus(host.card(1)));
    KeyboardWalk::press(Qt::Key_Return);
    QTRY_COMPARE(host.navigation->viewControllers().size(), 2);
    auto *form = dynamic_cast<ManualFormStub *>(host.navigation->topViewController());
    QVERIFY(form);
    QCOMPARE(form->m_bankTypeId, u"302"_s);
}

QTEST_MAIN(tst_DepositController)
#include "tst_DepositController.moc"
