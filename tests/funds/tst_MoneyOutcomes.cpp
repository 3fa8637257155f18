// Every request that moves money or changes a card, against the demo platform, through each outcome a
// member can meet and a second press after it: what the platform carried out, and what the member sees.
#include "MoneyScreens.h"
#include "support/KitGestures.h"
#include "support/TestEnvironment.h"
#include "support/screen/ScreenHost.h"

#include "app/view/ScreenActions.h"
#include "app/view/SubmitGuard.h"
#include "app/view/SubmitHint.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/ExternalBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace MoneyScreens;

namespace {
// A reply past the time-out: the platform carries the request out at once and answers long after the app
// gave up.
constexpr int shortTimeoutMs = 1000;
constexpr int lateReplyMs = 2500;
constexpr int usualTimeoutMs = 30000;
// Nothing listens there: the request never leaves the machine.
const QString closedAddress = u"http://127.0.0.1:1"_s;
const QString pressedCard = u"502"_s;

enum class Outcome { Success, Refused, NothingLeft, Lost, Late };
enum class Again { AtOnce, AfterReload, AfterChange };
// How a reload that failed is asked for again.
enum class Way { Retry, RetryByKeys, ShownAgain, ActiveAgain };

bool isCarriedOut(Outcome outcome) {
    return outcome == Outcome::Success || outcome == Outcome::Lost || outcome == Outcome::Late;
}

bool hasForm(Screen screen) {
    return screen != Screen::Transfer && screen != Screen::DefaultCard;
}

qsizetype historyOf(const QJsonObject &member, const QString &type) {
    const QJsonArray history = member.value(u"history").toArray();
    return std::count_if(history.begin(), history.end(), [&type](const QJsonValue &record) {
        return record.toObject().value(u"trans_type").toString() == type;
    });
}

double subWalletsOf(const QJsonObject &member) {
    double total = 0;
    for (const QJsonValue &balance : member.value(u"subwallets").toObject())
        total += balance.toDouble();
    return total;
}

QString defaultCardOf(const QJsonObject &member) {
    for (const QJsonValue &account : member.value(u"bank_accounts").toArray()) {
        if (account.toObject().value(u"isDefault").toBool())
            return account.toObject().value(u"playerBankDetailsId").toString();
    }
    return {};
}
} // namespace

Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Again)
Q_DECLARE_METATYPE(Way)

class tst_MoneyOutcomes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init();
    void cleanup();

    void secondPressAfterEachOutcome_data();
    void secondPressAfterEachOutcome();

    void doublePressIsOneOperation_data();
    void doublePressIsOneOperation();
    void changeBeforeTheReloadShowsDoesNotCount_data();
    void changeBeforeTheReloadShowsDoesNotCount();
    void failedReloadIsAskedAgain_data();
    void failedReloadIsAskedAgain();
    void secondCountsOnlyOnScreen_data();
    void secondCountsOnlyOnScreen();
    void addCardAfterFailedLists_data();
    void addCardAfterFailedLists();
    void addCardAddedAfterTheTimeOut_data();
    void addCardAddedAfterTheTimeOut();
    void addCardLeavesFromUnderAScreen();
    void secondPressOnTheSameMark_data();
    void secondPressOnTheSameMark();
    void defaultListAfterAFailedReload_data();
    void defaultListAfterAFailedReload();

private:
    // How many operations of the screen's kind the platform holds: records, cards, or a moved default mark.
    int operations(Screen screen) const;
    void arrange(Outcome outcome, Screen screen);
    void restoreTransport();
    OpenScreen openFilledIn(Screen screen);
    void changeForm(Screen screen, const OpenScreen &form);
    int sent(Screen screen) const { return int(m_host.demo.requestsTo(endpointOf(screen)).size()); }

    // The load that shows what a lost submit of the screen changed (none for the online form), and the
    // form's reason for a spent button.
    static QString reloadOf(Screen screen);
    void keepLastDepositUnknown(Screen screen);
    void submitWithLostReply(Screen screen, const OpenScreen &form);
    OpenScreen lostWithASlowReload(Screen screen);
    void sendAgainChanged(Screen screen, const OpenScreen &form);
    static SubmitHint *hintOf(const OpenScreen &form);
    static SubmitGuard::Phase phaseOf(const OpenScreen &form);
    static QAbstractButton *markOf(const OpenScreen &form, int row);
    static QStringList cardNumbers(const OpenScreen &form);
    void askAgain(Way way, const OpenScreen &form);
    void retryByKeys(const OpenScreen &form);
    void coverAndUncover();
    void backTo(const kit::ViewController *screen);
    void goOnAfterReload(Screen screen, const OpenScreen &form);
    static QString whyOff(const OpenScreen &form) {
        return form.submit() ? form.submit()->accessibleDescription() : QString();
    }

    ScreenHost m_host;
    kit::RecordingExternalBrowser m_browser;
    QJsonObject m_before;
};

void tst_MoneyOutcomes::init() {
    QVERIFY(m_host.reset());
    m_browser.clear();
    kit::ExternalBrowser::install(&m_browser);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    m_host.logIn();
    m_before = m_host.demo.member();
}

void tst_MoneyOutcomes::cleanup() {
    kit::ExternalBrowser::install(nullptr);
    restoreTransport();
}

void tst_MoneyOutcomes::restoreTransport() {
    kit::HttpClient::shared().setTimeoutMs(usualTimeoutMs);
    TestEnvironment::useBaseUrl(m_host.demo.baseUrl(), m_host.demo.apiKey());
}

int tst_MoneyOutcomes::operations(Screen screen) const {
    const QJsonObject now = m_host.demo.member();
    switch (screen) {
    case Screen::Withdrawal:
        return int(historyOf(now, u"withdrawal"_s) - historyOf(m_before, u"withdrawal"_s));
    case Screen::Online:
    case Screen::ManualBank:
    case Screen::Coin:
        return int(historyOf(now, u"deposit"_s) - historyOf(m_before, u"deposit"_s));
    case Screen::Transfer:
        // Everything moved back once: a second transfer has nothing left to move.
        return subWalletsOf(now) == 0 && subWalletsOf(m_before) > 0 ? 1 : 0;
    case Screen::AddCard:
        return int(now.value(u"bank_accounts").toArray().size() -
                   m_before.value(u"bank_accounts").toArray().size());
    case Screen::DefaultCard:
        return defaultCardOf(now) != defaultCardOf(m_before) ? 1 : 0;
    }
    return 0;
}

void tst_MoneyOutcomes::arrange(Outcome outcome, Screen screen) {
    const QString endpoint = endpointOf(screen);
    switch (outcome) {
    case Outcome::Success:
        break;
    case Outcome::Refused:
        QVERIFY(m_host.demo.setFailure(endpoint, 103, u"操作失败，请稍后再试"_s, 1));
        break;
    case Outcome::NothingLeft:
        TestEnvironment::useBaseUrl(closedAddress, m_host.demo.apiKey());
        break;
    case Outcome::Lost:
        QVERIFY(m_host.demo.setFault(endpoint, u"lost"_s, 1));
        break;
    case Outcome::Late:
        QVERIFY(m_host.demo.setFault(endpoint, u"late"_s, 1, lateReplyMs));
        kit::HttpClient::shared().setTimeoutMs(shortTimeoutMs);
        break;
    }
}

// The screen with its first amount typed in, once its loads have answered (`ready`).
OpenScreen tst_MoneyOutcomes::openFilledIn(Screen screen) {
    const OpenScreen form = Opener(m_host).open(screen);
    if (form.ready && form.amount)
        form.amount->setText(screen == Screen::Coin ? u"50"_s : u"500"_s);
    return form;
}

// What a member changes before a new operation: another amount, another card number.
void tst_MoneyOutcomes::changeForm(Screen screen, const OpenScreen &form) {
    if (form.amount)
        return form.amount->setText(screen == Screen::Coin ? u"60"_s : u"600"_s);
    auto *cards = qobject_cast<BankCardController *>(form.screen);
    QVERIFY(cards);
    auto *number = static_cast<BankCardBodyCell *>(cards->tableView()->cellForRow({0, 1}));
    QVERIFY(number);
    number->textField()->setText(u"6222600012345679"_s);
}

void tst_MoneyOutcomes::secondPressAfterEachOutcome_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Again>("again");
    const QList<std::pair<Screen, const char *>> screens = submitsByName();
    const QList<std::pair<Outcome, const char *>> outcomes{{Outcome::Success, "success"},
                                                           {Outcome::Refused, "refused"},
                                                           {Outcome::NothingLeft, "nothing left"},
                                                           {Outcome::Lost, "reply lost"},
                                                           {Outcome::Late, "reply past the time-out"}};
    const QList<std::pair<Again, const char *>> agains{{Again::AtOnce, "at once"},
                                                       {Again::AfterReload, "after the reload"},
                                                       {Again::AfterChange, "after a change"}};
    for (const auto &[screen, name] : screens) {
        for (const auto &[outcome, told] : outcomes) {
            for (const auto &[again, when] : agains) {
                if (again == Again::AfterChange && !hasForm(screen))
                    continue;
                // The withdrawal leaves two seconds after a success: the form that stays is tested apart.
                if (again == Again::AfterChange && screen == Screen::Withdrawal &&
                    outcome == Outcome::Success)
                    continue;
                QTest::addRow("%s, %s, again %s", name, told, when) << screen << outcome << again;
            }
        }
    }
}

// A request the platform carried out is never carried out again by a second press, whatever its reply
// became; the form comes back once what it changed has been shown and the member has changed the form, and
// then sends a new operation. A request that was refused or never left may be sent again at once.
void tst_MoneyOutcomes::secondPressAfterEachOutcome() {
    QFETCH(Screen, screen);
    QFETCH(Outcome, outcome);
    QFETCH(Again, again);
    const OpenScreen form = openFilledIn(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    QAbstractButton *submit = form.submit();
    QVERIFY(submit && submit->isEnabled());
    arrange(outcome, screen);
    KitGestures::pressAndLand(submit);
    QVERIFY(m_host.waitForIdle());
    QTRY_VERIFY_WITH_TIMEOUT(sent(screen) >= 1 || outcome == Outcome::NothingLeft, replyMs);
    restoreTransport();

    const bool carried = isCarriedOut(outcome);
    QCOMPARE(operations(screen), carried ? 1 : 0);
    if (QAbstractButton *button = form.submit(); button && hasForm(screen)) {
        // Spent, saying why, after what may have happened; ready again after what surely did not. (The
        // transfer is ready again as soon as its balances have been reloaded, which may already be.)
        QCOMPARE(button->isEnabled(), !carried);
        QCOMPARE(button->accessibleDescription().isEmpty(), !carried);
    }
    if (again != Again::AtOnce) {
        // The reload of what the request may have changed has shown.
        QTRY_VERIFY_WITH_TIMEOUT(
            !form.submit() || !form.submit()->accessibleDescription().contains(u"正在刷新"), replyMs);
        QVERIFY(m_host.waitForIdle());
        if (carried && hasForm(screen) && form.submit() && screen != Screen::AddCard) {
            QVERIFY(!form.submit()->isEnabled());
            QVERIFY2(form.submit()->accessibleDescription().contains(u"修改"),
                     qPrintable(form.submit()->accessibleDescription()));
        }
        if (carried && screen == Screen::Transfer) {
            auto *transfer = qobject_cast<TransferController *>(form.screen);
            const double main = m_host.demo.member().value(u"mainwallet").toDouble();
            QCOMPARE(transfer->headerView()->primaryValueLbl()->text(),
                     u"￥"_s + QString::number(main, 'f', 2));
            QTRY_VERIFY(form.submit()->isEnabled());
        }
        if (carried && screen == Screen::Withdrawal && form.screen) {
            auto *withdrawal = qobject_cast<WithdrawalController *>(form.screen);
            const double main = m_host.demo.member().value(u"mainwallet").toDouble();
            QCOMPARE(withdrawal->mainWalletContainer()->valueLbl()->text(),
                     u"￥"_s + QString::number(main, 'f', 2));
        }
    }
    if (again == Again::AfterChange && form.screen) {
        // The member goes back to the form first: a deposit's result page may have opened over it.
        backTo(form.screen);
        changeForm(screen, form);
        // The button comes back a second after the reload showed; an add-card form whose card the reload
        // shows added leaves meanwhile, whenever that reload lands.
        QTRY_VERIFY(!form.submit() || form.submit()->isEnabled());
    }
    const int sentBefore = sent(screen);
    if (QAbstractButton *button = form.submit())
        KitGestures::pressAndLand(button);
    QVERIFY(m_host.waitForIdle());

    // A changed form after a carried-out request is a new operation; a form that left takes none.
    const bool formLeft = screen == Screen::AddCard && carried;
    const int expected = !carried ? 1 : (again == Again::AfterChange && !formLeft ? 2 : 1);
    QTRY_COMPARE_WITH_TIMEOUT(operations(screen), expected, replyMs);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(sent(screen), sentBefore + (!carried || expected == 2 ? 1 : 0));
    QCOMPARE(operations(screen), expected);
    if (screen == Screen::DefaultCard) {
        for (const QJsonValue &request : m_host.demo.requestsTo(endpointOf(screen)))
            QCOMPARE(request.toObject().value(u"fields").toObject().value(u"bankDetailsId").toString(),
                     pressedCard);
        QCOMPARE(defaultCardOf(m_host.demo.member()), pressedCard);
    }
}

// A double tap, a double click or a screen reader's repeated press, against a platform that answers at once:
// the second press lands after the first one's reload has shown, and still makes no second operation.
void tst_MoneyOutcomes::doublePressIsOneOperation_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("gapMs");
    for (const auto &[screen, name] : submitsByName()) {
        for (const int gap : {250, 550}) {
            QTest::addRow("%s, success, %d ms apart", name, gap) << screen << Outcome::Success << gap;
            QTest::addRow("%s, reply lost, %d ms apart", name, gap) << screen << Outcome::Lost << gap;
        }
    }
}

void tst_MoneyOutcomes::doublePressIsOneOperation() {
    QFETCH(Screen, screen);
    QFETCH(Outcome, outcome);
    QFETCH(int, gapMs);
    const OpenScreen form = openFilledIn(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    QVERIFY(form.submit() && form.submit()->isEnabled());
    // What a second press would then act on: balances that still show money in the game wallets, a list
    // whose rows moved under the finger.
    QVERIFY(m_host.demo.showTransfersLate());
    QVERIFY(m_host.demo.listDefaultCardFirst());
    arrange(outcome, screen);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTest::qWait(gapMs);
    if (QAbstractButton *button = form.submit())
        QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m_host.waitForIdle());
    QTRY_COMPARE_WITH_TIMEOUT(operations(screen), 1, replyMs);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(sent(screen), 1);
    if (screen == Screen::DefaultCard)
        QCOMPARE(defaultCardOf(m_host.demo.member()), pressedCard);
}

// A changed amount, sent as a second operation once the button is back.
void tst_MoneyOutcomes::sendAgainChanged(Screen screen, const OpenScreen &form) {
    form.amount->setText(screen == Screen::Coin ? u"70"_s : u"700"_s);
    QTRY_VERIFY(form.submit()->isEnabled());
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(operations(screen), 2, replyMs);
}

// The screen submitted, its reply lost, its reload answering a moment and a half later.
OpenScreen tst_MoneyOutcomes::lostWithASlowReload(Screen screen) {
    OpenScreen form = openFilledIn(screen);
    if (!form.ready || !m_host.demo.setFault(reloadOf(screen), u"slow"_s, 1, 1500))
        return {};
    keepLastDepositUnknown(screen);
    submitWithLostReply(screen, form);
    return form;
}

void tst_MoneyOutcomes::backTo(const kit::ViewController *screen) {
    while (m_host.topScreen() != screen && m_host.stackDepth() > 1)
        m_host.navigation()->popViewControllerAnimated(false);
}

void tst_MoneyOutcomes::submitWithLostReply(Screen screen, const OpenScreen &form) {
    QVERIFY(form.submit() && form.submit()->isEnabled());
    arrange(Outcome::Lost, screen);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(operations(screen), 1, replyMs);
}

// The member types while the screen still says it is refreshing: the amount was changed on a form whose
// outcome was not yet shown, and does not bring the button back.
void tst_MoneyOutcomes::changeBeforeTheReloadShowsDoesNotCount_data() {
    QTest::addColumn<Screen>("screen");
    QTest::newRow("取款") << Screen::Withdrawal;
    QTest::newRow("已转账 (bank)") << Screen::ManualBank;
    QTest::newRow("已转账 (coin)") << Screen::Coin;
}

void tst_MoneyOutcomes::changeBeforeTheReloadShowsDoesNotCount() {
    QFETCH(Screen, screen);
    const OpenScreen form = lostWithASlowReload(screen);
    QVERIFY2(form.ready && !QTest::currentTestFailed(), "the screen did not open or submit");
    QTRY_VERIFY_WITH_TIMEOUT(whyOff(form).contains(u"正在刷新"), replyMs);
    changeForm(screen, form);
    QTRY_VERIFY_WITH_TIMEOUT(!whyOff(form).contains(u"正在刷新"), replyMs);
    // Past the moment the button would come back after a change that counted.
    QTest::qWait(SubmitGuard::shownMs + 500);
    QVERIFY(!form.submit()->isEnabled());
    QVERIFY2(whyOff(form).contains(u"修改"), qPrintable(whyOff(form)));
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(sent(screen), 1);
    // A change made now counts.
    sendAgainChanged(screen, form);
}

// Every guard with a reload, through a reload that fails twice and is asked again each time in one way: the
// hint's retry, the screen shown again, the app active again. Once the
// reload shows, the screen goes on from what the platform holds. The online form reloads nothing: its
// lost order waits for a changed form.
void tst_MoneyOutcomes::failedReloadIsAskedAgain_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Way>("way");
    const QList<std::pair<Way, const char *>> ways{{Way::Retry, "the retry"},
                                                   {Way::RetryByKeys, "the retry by Space, then Space again"},
                                                   {Way::ShownAgain, "the screen shown again"},
                                                   {Way::ActiveAgain, "the app active again"}};
    for (const auto &[screen, name] : submitsByName()) {
        if (screen == Screen::Online) {
            QTest::addRow("%s, no reload", name) << screen << Way::Retry;
            continue;
        }
        for (const auto &[way, how] : ways)
            QTest::addRow("%s, %s", name, how) << screen << way;
    }
}

void tst_MoneyOutcomes::failedReloadIsAskedAgain() {
    QFETCH(Screen, screen);
    QFETCH(Way, way);
    const OpenScreen form = openFilledIn(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    const QString reload = reloadOf(screen);
    // Add card lists the cards once before it sends. Every load fails until the last time it is asked again:
    // a screen shown again loads the same data beside the reload, and an answer overtaken by the other
    // one's is dropped, whichever of them failed.
    if (!reload.isEmpty())
        QVERIFY(m_host.demo.setFailure(reload, 103, u"系统繁忙"_s, -1, screen == Screen::AddCard ? 1 : 0));
    keepLastDepositUnknown(screen);
    submitWithLostReply(screen, form);
    if (reload.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(whyOff(form).contains(u"提交结果未知"), replyMs);
        QVERIFY(!hintOf(form)->retryButton()->isVisible());
        changeForm(screen, form);
        QTRY_VERIFY(form.submit()->isEnabled());
        return;
    }
    for (int failed = 0; failed < 2; ++failed) {
        QTRY_VERIFY_WITH_TIMEOUT(whyOff(form).contains(u"重新刷新"), replyMs);
        if (SubmitHint *hint = hintOf(form)) {
            QVERIFY(hint->retryButton()->isVisible());
            // The card list's marks stay on: they say why they wait, and the list says it above them.
            if (screen == Screen::DefaultCard) {
                QVERIFY(hint->isVisible());
                QVERIFY2(hint->text().contains(u"未能刷新银行卡列表"), qPrintable(hint->text()));
            } else {
                QVERIFY(!form.submit()->isEnabled());
                QCOMPARE(hint->text(), whyOff(form));
            }
        }
        const int reloads = int(m_host.demo.requestsTo(reload).size());
        if (failed == 1)
            QVERIFY(m_host.demo.clearFaults(reload));
        askAgain(way, form);
        QTRY_VERIFY_WITH_TIMEOUT(m_host.demo.requestsTo(reload).size() > reloads, replyMs);
    }
    QVERIFY(m_host.waitForIdle());
    goOnAfterReload(screen, form);
}

QString tst_MoneyOutcomes::reloadOf(Screen screen) {
    switch (screen) {
    case Screen::Withdrawal:
    case Screen::Transfer:
        return u"queryPlayerBalance"_s;
    case Screen::ManualBank:
    case Screen::Coin:
        return u"manualDepositForm"_s;
    case Screen::AddCard:
    case Screen::DefaultCard:
        return u"listPlayerWithdrawAccounts"_s;
    case Screen::Online:
        break;
    }
    return {};
}

// The deposit's last result stays unknown, so that its page does not cover the form.
void tst_MoneyOutcomes::keepLastDepositUnknown(Screen screen) {
    if (screen == Screen::ManualBank || screen == Screen::Coin)
        QVERIFY(m_host.demo.setFailure(u"manualDepositLastResult"_s, 103, u"系统繁忙"_s, 1));
}

SubmitHint *tst_MoneyOutcomes::hintOf(const OpenScreen &form) {
    return form.screen ? form.screen->view()->findChild<SubmitHint *>() : nullptr;
}

SubmitGuard::Phase tst_MoneyOutcomes::phaseOf(const OpenScreen &form) {
    if (auto *list = qobject_cast<BankAccountController *>(form.screen))
        return list->defaultGuard().phase();
    const SubmitGuard *guard = form.submit() ? form.submit()->findChild<SubmitGuard *>() : nullptr;
    return guard ? guard->phase() : SubmitGuard::Phase::Ready;
}

void tst_MoneyOutcomes::askAgain(Way way, const OpenScreen &form) {
    switch (way) {
    case Way::Retry:
        return QTest::mouseClick(hintOf(form)->retryButton(), Qt::LeftButton);
    case Way::RetryByKeys:
        return retryByKeys(form);
    case Way::ShownAgain:
        return coverAndUncover();
    case Way::ActiveAgain:
        kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
        return kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    }
}

// The retry hides itself while its reload runs: the focus stays on the screen's content, so a second Space
// neither leaves the screen nor presses anything.
void tst_MoneyOutcomes::retryByKeys(const OpenScreen &form) {
    QPushButton *retry = hintOf(form)->retryButton();
    retry->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(retry->window()));
    retry->setFocus(Qt::TabFocusReason);
    QVERIFY(retry->hasFocus());
    QTest::keyClick(retry, Qt::Key_Space);
    QVERIFY(!retry->isVisible());
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused && form.screen->view()->isAncestorOf(focused),
             focused ? qPrintable(focused->objectName()) : "no focus");
    QTest::keyClick(focused, Qt::Key_Space);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(m_host.topScreen(), form.screen);
    QVERIFY(form.screen->view()->isAncestorOf(QApplication::focusWidget()));
}

void tst_MoneyOutcomes::coverAndUncover() {
    m_host.push(new kit::ViewController);
    QVERIFY(m_host.waitForIdle());
    m_host.navigation()->popViewControllerAnimated(false);
}

QAbstractButton *tst_MoneyOutcomes::markOf(const OpenScreen &form, int row) {
    auto *list = qobject_cast<BankAccountController *>(form.screen);
    auto *card = list ? static_cast<BankAccountCell *>(list->tableView()->cellForRow({0, row})) : nullptr;
    return card ? card->defaultBtn() : nullptr;
}

// Once the reload of a carried-out submit shows, each screen goes on from what the platform holds.
void tst_MoneyOutcomes::goOnAfterReload(Screen screen, const OpenScreen &form) {
    switch (screen) {
    case Screen::AddCard:
        QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"银行卡已添加"_s), replyMs);
        QTRY_VERIFY_WITH_TIMEOUT(!form.screen || m_host.topScreen() != form.screen, replyMs);
        QCOMPARE(operations(screen), 1);
        QCOMPARE(sent(screen), 1);
        return;
    case Screen::DefaultCard:
        QTRY_COMPARE(phaseOf(form), SubmitGuard::Phase::Ready);
        QCOMPARE(markOf(form, 1)->accessibleName(), u"默认银行卡"_s);
        QTest::mouseClick(markOf(form, 1), Qt::LeftButton);
        QVERIFY(m_host.waitForIdle());
        QCOMPARE(sent(screen), 1);
        return;
    case Screen::Transfer:
        QTRY_VERIFY(form.submit()->isEnabled());
        QCOMPARE(operations(screen), 1);
        return;
    default:
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(whyOff(form).contains(u"修改"), replyMs);
    QVERIFY(!hintOf(form)->text().contains(u"未能刷新"));
    sendAgainChanged(screen, form);
}

// The second after a reload is the member's to see what it shows: while another screen covers the form, or
// the app is in the background, it does not pass, and a change made once the form is back waits for it.
void tst_MoneyOutcomes::secondCountsOnlyOnScreen_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<bool>("covered"); // else the app is inactive
    for (const auto &[screen, name] :
         QList<std::pair<Screen, const char *>>{{Screen::Withdrawal, "取款"},
                                                {Screen::ManualBank, "已转账 (bank)"},
                                                {Screen::Coin, "已转账 (coin)"},
                                                {Screen::Transfer, "全部转账回去"}}) {
        QTest::addRow("%s, covered by a screen", name) << screen << true;
        QTest::addRow("%s, the app inactive", name) << screen << false;
    }
}

void tst_MoneyOutcomes::secondCountsOnlyOnScreen() {
    QFETCH(Screen, screen);
    QFETCH(bool, covered);
    const OpenScreen form = openFilledIn(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    keepLastDepositUnknown(screen);
    arrange(Outcome::Lost, screen);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    // Hidden before the reply is lost: the reload answers behind the cover.
    if (covered)
        m_host.push(new kit::ViewController);
    else
        kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    QTRY_COMPARE_WITH_TIMEOUT(phaseOf(form), SubmitGuard::Phase::Shown, replyMs);
    QCOMPARE(operations(screen), 1);
    QTest::qWait(SubmitGuard::shownMs + 500);
    QCOMPARE(phaseOf(form), SubmitGuard::Phase::Shown);
    QElapsedTimer back;
    back.start();
    if (covered)
        m_host.navigation()->popViewControllerAnimated(false);
    else
        kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    if (form.amount)
        changeForm(screen, form);
    // Read while the second surely runs; a busy machine may have let it pass already.
    if (back.elapsed() < SubmitGuard::shownMs / 2) {
        QVERIFY(!form.submit()->isEnabled());
        if (form.amount) {
            QCOMPARE(whyOff(form), u"正在核对提交结果，请稍候"_s);
            QCOMPARE(hintOf(form)->text(), whyOff(form));
        }
    }
    QTRY_VERIFY(form.submit()->isEnabled());
    QVERIFY(back.elapsed() >= SubmitGuard::shownMs);
    QCOMPARE(sent(screen), 1);
}

// An add whose reply never came, while the card list fails twice: the form says so and offers the list again,
// asks again when it shows again and when the app is back, and ends as added once the list shows the card.
void tst_MoneyOutcomes::addCardAfterFailedLists_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("reply lost") << Outcome::Lost;
    QTest::newRow("reply past the time-out") << Outcome::Late;
}

void tst_MoneyOutcomes::addCardAfterFailedLists() {
    QFETCH(Outcome, outcome);
    const OpenScreen form = openFilledIn(Screen::AddCard);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    const QString list = reloadOf(Screen::AddCard);
    QVERIFY(m_host.demo.setFailure(list, 103, u"系统繁忙"_s, 3, 1));
    arrange(outcome, Screen::AddCard);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    for (const Way way : {Way::Retry, Way::ShownAgain, Way::ActiveAgain}) {
        QTRY_VERIFY_WITH_TIMEOUT(whyOff(form).contains(u"重新刷新"), replyMs);
        // Editing a field does not bring the button back while the result is unknown.
        changeForm(Screen::AddCard, form);
        QVERIFY(!form.submit()->isEnabled());
        const int lists = int(m_host.demo.requestsTo(list).size());
        askAgain(way, form);
        QTRY_VERIFY_WITH_TIMEOUT(m_host.demo.requestsTo(list).size() > lists, replyMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"银行卡已添加"_s), replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.screen, replyMs);
    restoreTransport();
    QCOMPARE(operations(Screen::AddCard), 1);
    QCOMPARE(sent(Screen::AddCard), 1);
    QCOMPARE(m_host.demo.requestsTo(list).size(),
             5); // before the send, three failed, and the one that showed
}

// The platform adds the card only after the app gave up waiting: a list that does not show it yet proves
// nothing. The form stays spent, is never told "not added", and sends the card no second time.
void tst_MoneyOutcomes::addCardAddedAfterTheTimeOut_data() {
    QTest::addColumn<bool>("byRetry"); // else the member changes the form and presses again
    QTest::newRow("the list asked again") << true;
    QTest::newRow("a changed form pressed again") << false;
}

void tst_MoneyOutcomes::addCardAddedAfterTheTimeOut() {
    QFETCH(bool, byRetry);
    const OpenScreen form = openFilledIn(Screen::AddCard);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    QVERIFY(m_host.demo.setFault(endpointOf(Screen::AddCard), u"slow"_s, 1, lateReplyMs));
    kit::HttpClient::shared().setTimeoutMs(shortTimeoutMs);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(phaseOf(form), SubmitGuard::Phase::Spent, replyMs);
    restoreTransport();
    QVERIFY2(whyOff(form).startsWith(u"提交结果未知"), qPrintable(whyOff(form)));
    QVERIFY(hintOf(form)->retryButton()->isVisible());
    QVERIFY(!m_host.overlayTexts().join(u' ').contains(u"未添加"));
    // A second later, a click and a screen reader's press still send nothing.
    QTest::qWait(SubmitGuard::shownMs + 200);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    KitGestures::pressAndLand(form.submit());
    QTRY_COMPARE_WITH_TIMEOUT(operations(Screen::AddCard), 1, replyMs);
    if (byRetry) {
        QTest::mouseClick(hintOf(form)->retryButton(), Qt::LeftButton);
    } else {
        auto *cards = qobject_cast<BankCardController *>(form.screen);
        auto *branch = static_cast<BankCardBodyCell *>(cards->tableView()->cellForRow({0, 5}));
        branch->textField()->setText(u"福田中心支行"_s);
        QTRY_VERIFY(form.submit()->isEnabled());
        QTest::mouseClick(form.submit(), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"银行卡已添加"_s), replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.screen, replyMs);
    QVERIFY(!m_host.overlayTexts().join(u' ').contains(u"未添加"));
    QCOMPARE(sent(Screen::AddCard), 1);
    QCOMPARE(operations(Screen::AddCard), 1);
}

// The form leaves itself once the card is added, though the member opened another screen over it.
void tst_MoneyOutcomes::addCardLeavesFromUnderAScreen() {
    const OpenScreen form = openFilledIn(Screen::AddCard);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    QVERIFY(m_host.demo.setFault(endpointOf(Screen::AddCard), u"slow"_s, 1, 1000));
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(Screen::AddCard), 1, replyMs);
    auto *over = m_host.push(new kit::ViewController);
    const int depth = m_host.stackDepth();
    QTRY_VERIFY_WITH_TIMEOUT(!form.screen, replyMs);
    QCOMPARE(m_host.topScreen(), over);
    QCOMPARE(m_host.stackDepth(), depth - 1);
    QCOMPARE(operations(Screen::AddCard), 1);
}

// A default made by a screen reader's press, then a second and a third press on the same mark, by the screen
// reader and by Space with the keyboard's focus on it: after the list moved the default first on the
// platform, each card stays in its row and each row on its widget, so the mark still holds the card it was
// pressed on, which is now the default. Nothing more is sent.
void tst_MoneyOutcomes::secondPressOnTheSameMark_data() {
    QTest::addColumn<int>("gapMs"); // 0: right after coming back from a card's details
    QTest::newRow("1.1 s later") << 1100;
    QTest::newRow("1.6 s later") << 1600;
    QTest::newRow("right after coming back") << 0;
}

void tst_MoneyOutcomes::secondPressOnTheSameMark() {
    QFETCH(int, gapMs);
    const OpenScreen form = openFilledIn(Screen::DefaultCard);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    QVERIFY(m_host.demo.listDefaultCardFirst());
    const QStringList numbers = cardNumbers(form);
    const QPointer<QAbstractButton> mark = markOf(form, 1);
    KitGestures::pressAndLand(mark);
    QTRY_COMPARE_WITH_TIMEOUT(operations(Screen::DefaultCard), 1, replyMs);
    if (gapMs > 0) {
        // The reload has shown (its second may be over already on a slow machine).
        QTRY_VERIFY_WITH_TIMEOUT(phaseOf(form) == SubmitGuard::Phase::Shown ||
                                     phaseOf(form) == SubmitGuard::Phase::Ready,
                                 replyMs);
        QTest::qWait(gapMs);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(phaseOf(form), SubmitGuard::Phase::Ready, replyMs);
        coverAndUncover();
    }
    QVERIFY(m_host.waitForIdle());
    // Every card in the row where the member saw it, every row on its widget; the mark moved to the pressed
    // one.
    QCOMPARE(cardNumbers(form), numbers);
    QCOMPARE(markOf(form, 1), mark.data());
    KitGestures::pressAndLand(mark);
    QVERIFY(m_host.waitForIdle());
    mark->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mark->window()));
    mark->setFocus(Qt::TabFocusReason);
    QVERIFY(mark->hasFocus());
    QTest::keyClick(mark, Qt::Key_Space);
    QVERIFY(m_host.waitForIdle());
    QTRY_COMPARE_WITH_TIMEOUT(phaseOf(form), SubmitGuard::Phase::Ready, replyMs);
    QCOMPARE(sent(Screen::DefaultCard), 1);
    QCOMPARE(defaultCardOf(m_host.demo.member()), pressedCard);
    QCOMPARE(markOf(form, 1), mark.data());
    QCOMPARE(mark->accessibleName(), u"默认银行卡"_s);
    QVERIFY2(mark->accessibleDescription().contains(numbers.at(1)),
             qPrintable(mark->accessibleDescription()));
}

QStringList tst_MoneyOutcomes::cardNumbers(const OpenScreen &form) {
    QStringList numbers;
    if (auto *list = qobject_cast<BankAccountController *>(form.screen)) {
        for (const auto &account : list->accounts())
            numbers << account->bankAccountNumber;
    }
    return numbers;
}

// The default went through but the list could not be had: the marks do not pretend to know where it is.
// Each says so to the ear, the screen says so above the cards with 重新刷新, and a press on that or on a
// mark, the old default's included, asks for the list and sends no default. The line stays until the list
// answers.
void tst_MoneyOutcomes::defaultListAfterAFailedReload_data() {
    QTest::addColumn<bool>("byMark");
    QTest::newRow("重新刷新") << false;
    QTest::newRow("a press on the old default's mark") << true;
}

void tst_MoneyOutcomes::defaultListAfterAFailedReload() {
    QFETCH(const bool, byMark);
    const OpenScreen form = openFilledIn(Screen::DefaultCard);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    const QString list = reloadOf(Screen::DefaultCard);
    QVERIFY(m_host.demo.setFailure(list, 103, u"系统繁忙"_s, 2));
    SubmitHint *hint = hintOf(form);
    QVERIFY(hint && !hint->isVisible());
    QTest::mouseClick(markOf(form, 1), Qt::LeftButton);
    for (int failed = 0; failed < 2; ++failed) {
        QTRY_COMPARE_WITH_TIMEOUT(phaseOf(form), SubmitGuard::Phase::ReloadFailed, replyMs);
        QVERIFY(m_host.waitForIdle());
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), u"未能刷新银行卡列表，默认卡可能已改变"_s);
        QVERIFY(hint->retryButton()->isVisible());
        QCOMPARE(hint->retryButton()->text(), u"重新刷新"_s);
        for (int row = 0; row < 3; ++row)
            QVERIFY2(markOf(form, row)->accessibleDescription().contains(u"未能刷新银行卡列表"),
                     qPrintable(QString::number(row)));
        const int lists = int(m_host.demo.requestsTo(list).size());
        QTest::mouseClick(byMark ? markOf(form, 0) : hint->retryButton(), Qt::LeftButton);
        // The reload the press started is said on the line above the cards, never as a failure.
        QVERIFY(!m_host.overlayTexts().contains(u"正在刷新银行卡列表"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(list).size(), lists + 1, replyMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(phaseOf(form), SubmitGuard::Phase::Ready, replyMs);
    QVERIFY(!hint->isVisible());
    QCOMPARE(markOf(form, 1)->accessibleName(), u"默认银行卡"_s);
    QCOMPARE(markOf(form, 0)->accessibleName(), u"设为默认银行卡"_s);
    QCOMPARE(sent(Screen::DefaultCard), 1);
}

QTEST_MAIN(tst_MoneyOutcomes)
#include "tst_MoneyOutcomes.moc"
