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
#include "platform/web/ExternalBrowser.h"

#include <QJsonArray>
#include <QJsonObject>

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

private:
    // How many operations of the screen's kind the platform holds: records, cards, or a moved default mark.
    int operations(Screen screen) const;
    void arrange(Outcome outcome, Screen screen);
    void restoreTransport();
    OpenScreen openFilledIn(Screen screen);
    void changeForm(Screen screen, const OpenScreen &form);
    int sent(Screen screen) const { return int(m_host.demo.requestsTo(endpointOf(screen)).size()); }

    // The load that shows what a lost submit of the form changed, and the form's reason for a spent button.
    static QString reloadOf(Screen screen);
    void submitWithLostReply(Screen screen, const OpenScreen &form);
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
        changeForm(screen, form);
        // The button comes back a second after the reload showed.
        if (form.submit())
            QTRY_VERIFY(form.submit()->isEnabled());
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

QString tst_MoneyOutcomes::reloadOf(Screen screen) {
    return screen == Screen::Withdrawal ? u"queryPlayerBalance"_s : u"manualDepositForm"_s;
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
    const OpenScreen form = openFilledIn(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    QVERIFY(m_host.demo.setFault(reloadOf(screen), u"slow"_s, 1, 1500));
    submitWithLostReply(screen, form);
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
    form.amount->setText(screen == Screen::Coin ? u"70"_s : u"700"_s);
    QTRY_VERIFY(form.submit()->isEnabled());
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(operations(screen), 2, replyMs);
}

// A reload that failed leaves the form spent, and says how to go on: the hint's retry asks again, and so does
// showing the screen again; once the reload shows, a changed form sends a new operation.
void tst_MoneyOutcomes::failedReloadIsAskedAgain_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<bool>("byRetry");
    for (const auto &[screen, name] :
         QList<std::pair<Screen, const char *>>{{Screen::Withdrawal, "取款"},
                                                {Screen::ManualBank, "已转账 (bank)"},
                                                {Screen::Coin, "已转账 (coin)"}}) {
        QTest::addRow("%s, the hint's retry", name) << screen << true;
        QTest::addRow("%s, the screen shown again", name) << screen << false;
    }
}

void tst_MoneyOutcomes::failedReloadIsAskedAgain() {
    QFETCH(Screen, screen);
    QFETCH(bool, byRetry);
    const OpenScreen form = openFilledIn(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    QVERIFY(m_host.demo.setFailure(reloadOf(screen), 103, u"系统繁忙"_s, 1));
    // The deposit's last result stays unknown too, so that its page does not cover the form.
    if (screen != Screen::Withdrawal)
        QVERIFY(m_host.demo.setFailure(u"manualDepositLastResult"_s, 103, u"系统繁忙"_s, 1));
    submitWithLostReply(screen, form);
    QTRY_VERIFY_WITH_TIMEOUT(whyOff(form).contains(u"重新刷新"), replyMs);
    auto *hint = form.screen->view()->findChild<SubmitHint *>();
    QVERIFY(hint && hint->retryButton()->isVisible());
    QCOMPARE(hint->text(), whyOff(form));
    changeForm(screen, form);
    QVERIFY(!form.submit()->isEnabled());
    const int reloads = int(m_host.demo.requestsTo(reloadOf(screen)).size());
    if (byRetry) {
        QTest::mouseClick(hint->retryButton(), Qt::LeftButton);
    } else {
        m_host.push(new kit::ViewController);
        QVERIFY(m_host.waitForIdle());
        ScreenActions::pop(m_host.topScreen());
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_host.demo.requestsTo(reloadOf(screen)).size() > reloads, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(whyOff(form).contains(u"修改"), replyMs);
    QVERIFY(!hint->retryButton()->isVisible());
    form.amount->setText(screen == Screen::Coin ? u"70"_s : u"700"_s);
    QTRY_VERIFY(form.submit()->isEnabled());
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(operations(screen), 2, replyMs);
}

QTEST_MAIN(tst_MoneyOutcomes)
#include "tst_MoneyOutcomes.moc"
