// The loads of the money, history and message screens under every fault of the demo platform's switchboard:
// only an answer is drawn (before one, the screen shows "--" or nothing of the member), a failed load is told
// once however many of its requests fail, a failing poll is told once, and an ended login is asked for once
// and stops the polling.
#include "support/screen/ScreenHost.h"

#include "app/model/AppNotifications.h"
#include "funds/view/ManualSubmitLastResultController.h"
#include "funds/view/TransferController.h"
#include "funds/view/TransferHeaderView.h"
#include "funds/view/WithdrawalBankCardContainer.h"
#include "funds/view/WithdrawalBindBankCardView.h"
#include "funds/view/WithdrawalController.h"
#include "funds/view/WithdrawalMainWalletContainer.h"
#include "history/view/AccountHistoryController.h"
#include "history/viewmodel/SelectPlatformBodyViewModel.h"
#include "platform/core/HttpClient.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "profile/view/MessageDetailController.h"
#include "support/RecordingFeedback.h"
#include "support/ReplyCounter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The HTTP time-out that init sets for every test. The slow rows derive their delays from it: 200
// ms stays within it, while 4000 ms goes beyond it.
constexpr int timeoutMs = 2000;
constexpr int pollMs = 100;
// open() waits until more than this many polls have been asked for, so at least four, unless
// polling has stopped.
constexpr int polledTimes = 3;
// The pause taken after the expected state appears, so that a second toast from the same load
// would already have shown.
constexpr int settleMs = 300;

enum class Screen { Withdrawal, Transfer, History, Thread, ResultPage };

// What a screen loads, by endpoint.
QStringList endpointsOf(Screen screen) {
    // Each list is in alphabetical order, because aLoadUnderAFault compares it with logged(),
    // whose QMap keeps the names sorted.
    switch (screen) {
    case Screen::Withdrawal:
        return {u"listPlayerWithdrawAccounts"_s, u"queryPlayerBalance"_s};
    case Screen::Transfer:
        return {u"queryPlayerBalance"_s};
    case Screen::History:
        return {u"getPlayerReports"_s, u"listGamePlatforms"_s};
    case Screen::Thread:
        return {u"message"_s};
    case Screen::ResultPage:
        return {u"manualDepositLastResult"_s};
    }
    // Reached only for a value outside the enum, in which case the list is empty.
    return {};
}

struct Fault {
    QString kind; // a switchboard kind, or "refusal" for a failure envelope with a text
    int ms = 0;
};
} // namespace

// Registers Screen with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Screen)

class tst_LoadFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void aLoadUnderAFault_data();
    void aLoadUnderAFault();

private:
    bool setFault(Screen screen, const QString &kind, int ms);
    // Opens the screen and waits until its load (for the result page: its first polls) has ended.
    kit::ViewController *open(Screen screen);
    // "drawn" when the member's data is shown, "unknown" when the screen shows "--" or none of it, anything
    // else for a mixture.
    QString shown(Screen screen, kit::ViewController *opened) const;
    // The endpoints asked since the log was marked, each with its count.
    QStringList logged() const;

    // Hosts the screens and the demo platform, whose request log and switchboard the tests read
    // and set. It is reset before each test.
    ScreenHost m_host;
    // The size of the demo's request log when the current load began. Both the asked counter in
    // open() and logged() count only entries from this index on.
    qsizetype m_logMark = 0;
};

void tst_LoadFaults::initTestCase() {
    QVERIFY(m_host.start());
    // The poll interval is shortened once for the whole run and restored in cleanupTestCase.
    ManualSubmitLastResultController::setPollInterval(pollMs);
}

void tst_LoadFaults::init() {
    // Each test starts from a reset host with the short time-out and a fresh login, made after the
    // reset so it survives into the test.
    QVERIFY(m_host.reset());
    kit::HttpClient::shared().setTimeoutMs(timeoutMs);
    m_host.logIn();
}

void tst_LoadFaults::cleanupTestCase() {
    // Restores a 30-second time-out for whatever runs after these tests.
    kit::HttpClient::shared().setTimeoutMs(30000);
    ManualSubmitLastResultController::setPollInterval(
        ManualSubmitLastResultController::defaultPollIntervalMs);
}

void tst_LoadFaults::aLoadUnderAFault_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("toasts");
    QTest::addColumn<int>("loginAsks");

    const QList<std::pair<Screen, const char *>> screens = {{Screen::Withdrawal, "withdrawal"},
                                                            {Screen::Transfer, "transfer"},
                                                            {Screen::History, "history"},
                                                            {Screen::Thread, "message thread"},
                                                            {Screen::ResultPage, "result page polls"}};
    struct Row {
        const char *name;
        QString fault;
        int ms;
        bool drawn;
        int toasts;
        int loginAsks;
    };
    // For each fault the table gives whether the member's data is drawn, how many toasts appear
    // and how many times a login is asked for. Only code 1 fails silently, and code 161 both
    // toasts and asks for a login once.
    const QList<Row> rows = {
        {"none", QString(), 0, true, 0, 0},
        {"code 1", u"code1"_s, 0, false, 0, 0},
        {"code 161", u"code161"_s, 0, false, 1, 1},
        {"refusal", u"refusal"_s, 0, false, 1, 0},
        {"JSON array", u"array"_s, 0, false, 1, 0},
        {"bare value", u"bare"_s, 0, false, 1, 0},
        {"unusable result", u"badresult"_s, 0, false, 1, 0},
        {"huge number", u"hugenumber"_s, 0, false, 1, 0},
        {"not JSON", u"nonjson"_s, 0, false, 1, 0},
        {"empty body", u"empty"_s, 0, false, 1, 0},
        {"HTTP 500 with an envelope", u"http500env"_s, 0, false, 1, 0},
        {"HTTP 500 without one", u"http500raw"_s, 0, false, 1, 0},
        {"dropped", u"drop"_s, 0, false, 1, 0},
        {"truncated", u"truncated"_s, 0, false, 1, 0},
        {"slow within the time-out", u"slow"_s, timeoutMs / 10, true, 0, 0},
        {"slow beyond the time-out", u"slow"_s, timeoutMs * 2, false, 1, 0},
        {"hang", u"hang"_s, 0, false, 1, 0},
    };
    // Every screen is crossed with every fault, which gives 5 × 17 = 85 rows, named like
    // "transfer, hang".
    for (const auto &[screen, screenName] : screens) {
        for (const Row &row : rows) {
            QTest::addRow("%s, %s", screenName, row.name)
                << screen << row.fault << row.ms << row.drawn << row.toasts << row.loginAsks;
        }
    }
}

void tst_LoadFaults::aLoadUnderAFault() {
    QFETCH(Screen, screen);
    QFETCH(QString, fault);
    QFETCH(int, ms);
    QFETCH(bool, drawn);
    QFETCH(int, toasts);
    QFETCH(int, loginAsks);
    if (screen == Screen::ResultPage)
        QVERIFY(!m_host.demo.makeManualDeposit(m_host.logIn(), u"500"_s).isEmpty() &&
                m_host.demo.holdManualDeposit(-1));
    // The fault is set before the screen opens, so the very first request already meets it. The
    // "none" row sets nothing.
    if (!fault.isEmpty())
        QVERIFY(setFault(screen, fault, ms));
    RecordingFeedback feedback;
    int asked = 0;
    QObject observer;
    // Counts posts of the login notification, which is how the app asks the member to log in
    // again.
    kit::NotificationCenter::defaultCenter().addObserver(&observer, kUserLoginNotification, [&] { ++asked; });
    // The mark is taken after the deposit set-up, so those requests are not counted as part of the
    // load.
    m_logMark = m_host.demo.requests().size();
    ReplyCounter replies;

    kit::ViewController *opened = open(screen);
    QVERIFY(opened);
    // Every load has had its answer (or its failure) before anything is judged.
    QVERIFY(replies.waitFor(int(endpointsOf(screen).size())));
    const QString expectedShown = drawn ? u"drawn"_s : u"unknown"_s;
    // Polls for up to 20 s for the expected state and at least the expected number of toasts.
    // After settleMs the exact counts are checked, so an extra toast fails the test.
    QTRY_VERIFY_WITH_TIMEOUT(shown(screen, opened) == expectedShown && feedback.toasts.size() >= toasts,
                             20000);
    QTest::qWait(settleMs); // a second toast of the same load would have come by now
    QCOMPARE(shown(screen, opened), expectedShown);
    QCOMPARE(feedback.toasts.size(), toasts);
    QCOMPARE(asked, loginAsks);

    // Every endpoint of the load was asked for, and nothing else; an ended login stops the polling at once.
    const QStringList expected = endpointsOf(screen);
    QStringList asks = logged();
    // logged() returns entries of the form "name×count". Dropping the count leaves the names,
    // which proves that each endpoint was asked at least once and that no other endpoint was.
    for (QString &ask : asks)
        ask = ask.section(u'×', 0, 0);
    QCOMPARE(asks, expected);
    if (screen == Screen::ResultPage) {
        auto *page = static_cast<ManualSubmitLastResultController *>(opened);
        // After a login ask, polling has stopped, and otherwise it goes on. When a login was asked
        // for, exactly one poll was sent, so the stop came at once.
        QCOMPARE(page->isPolling(), loginAsks == 0);
        if (loginAsks > 0)
            QCOMPARE(logged(), QStringList{u"manualDepositLastResult×1"_s});
    }

    // The transfer never judges a balance that never arrived: it asks for it again.
    if (screen == Screen::Transfer && !drawn) {
        auto *transfer = static_cast<TransferController *>(opened);
        const int balanceAsks = int(m_host.demo.requestsTo(u"queryPlayerBalance"_s).size());
        QTest::mouseClick(transfer->headerView()->transferBtn(), Qt::LeftButton);
        // The test waits for a fresh balance request only when no login was asked for.
        if (loginAsks == 0)
            QTRY_VERIFY(m_host.demo.requestsTo(u"queryPlayerBalance"_s).size() > balanceAsks);
        QVERIFY(m_host.waitForIdle());
        // After the click, neither that overlay text nor any transfer request may appear.
        QVERIFY(!m_host.overlayTexts().contains(u"余额不足"_s));
        QVERIFY(m_host.demo.requestsTo(u"transfer"_s).isEmpty());
    }
}

bool tst_LoadFaults::setFault(Screen screen, const QString &kind, int ms) {
    // Applies the fault to every endpoint of the screen and stops at the first one the switchboard
    // refuses. A refusal row sets a failure envelope with code 5 and a text, while every other
    // kind goes to setFault with the row's delay.
    for (const QString &endpoint : endpointsOf(screen)) {
        const bool set = kind == u"refusal" ? m_host.demo.setFailure(endpoint, 5, u"系统维护中"_s)
                                            : m_host.demo.setFault(endpoint, kind, -1, ms);
        if (!set)
            return false;
    }
    return true;
}

kit::ViewController *tst_LoadFaults::open(Screen screen) {
    const auto asked = [this](const QString &endpoint) {
        const QJsonArray all = m_host.demo.requests();
        int count = 0;
        for (qsizetype i = m_logMark; i < all.size(); ++i)
            count += all.at(i).toObject().value(u"path").toString().endsWith(u'/' + endpoint) ? 1 : 0;
        return count;
    };
    kit::ViewController *opened = nullptr;
    switch (screen) {
    case Screen::Withdrawal:
        opened = m_host.show(new WithdrawalController);
        break;
    case Screen::Transfer:
        opened = m_host.show(new TransferController);
        break;
    case Screen::History:
        opened = m_host.show(new AccountHistoryController);
        break;
    case Screen::Thread: {
        auto *thread = new MessageDetailController;
        thread->setMessageId(u"7002"_s);
        opened = m_host.show(thread);
        break;
    }
    case Screen::ResultPage:
        // A plain base screen is shown first, so the result page is pushed on top of it.
        m_host.show(new BaseViewController);
        opened = m_host.push(new ManualSubmitLastResultController);
        break;
    }
    // Every request of the load has left; the result page has polled a few times (a poll leaves once the
    // one before has ended), or stopped.
    const QStringList endpoints = endpointsOf(screen);
    auto *page = qobject_cast<ManualSubmitLastResultController *>(opened);
    // Waits up to 20 s. The result page is done once polling has stopped or more than polledTimes
    // polls were asked for; every other screen is done once each of its endpoints has been asked
    // at least once.
    const bool left = QTest::qWaitFor(
        [&] {
            if (page)
                return !page->isPolling() || asked(endpoints.first()) > polledTimes;
            return std::all_of(endpoints.cbegin(), endpoints.cend(),
                               [&](const QString &endpoint) { return asked(endpoint) > 0; });
        },
        20000);
    if (!left)
        qWarning("the screen's load did not leave"); // the caller's checks then fail on what is missing
    return opened;
}

QString tst_LoadFaults::shown(Screen screen, kit::ViewController *opened) const {
    // Judges the screen's widgets, not its requests. The result is drawn when all of the member's
    // data shows, unknown when none of it does, and mixed otherwise; drawn wins if both hold.
    const auto state = [](bool drawn, bool unknown) {
        return drawn ? u"drawn"_s : unknown ? u"unknown"_s : u"mixed"_s;
    };
    switch (screen) {
    case Screen::Withdrawal: {
        auto *withdrawal = static_cast<WithdrawalController *>(opened);
        const QString wallet = withdrawal->mainWalletContainer()->valueLbl()->text();
        const bool cards = withdrawal->bankCardContainer()->isVisible();
        const bool bindRow = withdrawal->bindBankCardView()->isVisible();
        // Drawn needs an amount with the currency sign and a visible card list. Unknown needs "--"
        // with neither the card list nor the bind-card row visible.
        return state(wallet.startsWith(u"￥"_s) && cards, wallet == u"--"_s && !cards && !bindRow);
    }
    case Screen::Transfer: {
        TransferHeaderView *header = static_cast<TransferController *>(opened)->headerView();
        const QString main = header->primaryValueLbl()->text();
        const QString frozen = header->frozenValueLbl()->text();
        return state(main.startsWith(u"￥"_s) && frozen.startsWith(u"￥"_s),
                     main == u"--"_s && frozen == u"--"_s);
    }
    case Screen::History: {
        auto *history = static_cast<AccountHistoryController *>(opened);
        const int records = history->mainTableView()->numberOfRows(0);
        const bool platforms = !history->platformViewModel().modelData.isEmpty();
        // Unknown also needs the history's game list to be empty, not only the table and the
        // platform list.
        return state(records > 0 && platforms, records == 0 && !platforms && history->games().isEmpty());
    }
    case Screen::Thread: {
        const int messages = static_cast<MessageDetailController *>(opened)->tableView()->numberOfRows(0);
        return state(messages > 0, messages == 0);
    }
    case Screen::ResultPage: {
        auto *page = static_cast<ManualSubmitLastResultController *>(opened);
        const bool unknown = page->bankLbl()->text() == u"--"_s &&
                             page->secureIdLbl()->text() == u"存款流水号--"_s &&
                             page->descLbl()->text().isEmpty();
        // The page counts as drawn when its description is the processing text of the held
        // deposit. Unknown needs the placeholder bank and serial labels and an empty description.
        return state(page->descLbl()->text() == ManualSubmitLastResultController::processingText, unknown);
    }
    }
    return {};
}

QStringList tst_LoadFaults::logged() const {
    const QJsonArray all = m_host.demo.requests();
    QMap<QString, int> counts;
    // Counts only paths under /api/player_center/ since the mark, keyed by their last segment. For
    // example, two balance requests and one account-list request give
    // ["listPlayerWithdrawAccounts×1", "queryPlayerBalance×2"], with the keys in sorted order.
    for (qsizetype i = m_logMark; i < all.size(); ++i)
        if (const QString path = all.at(i).toObject().value(u"path").toString();
            path.startsWith(u"/api/player_center/"_s))
            ++counts[path.section(u'/', -1)];
    QStringList asks;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        asks << it.key() + u'×' + QString::number(it.value());
    return asks;
}

QTEST_MAIN(tst_LoadFaults)
#include "tst_LoadFaults.moc"
