// The manual deposit's result page against the demo platform, polling at a short interval: what it shows per
// status, when it stops asking, and the way to the chat tab.
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "funds/view/ManualSubmitLastResultController.h"
#include "platform/ui/TabBar.h"
#include "shell/TabBarController.h"
#include "support/RecordingFeedback.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Upper bound for each QTRY wait on the demo platform's answer; a passing run normally returns
// well before it.
constexpr int replyMs = 20000;
// Set as the page's class-wide interval in initTestCase, so five intervals (500 ms) with no new
// request are enough to show that polling has stopped.
constexpr int pollMs = 100;

// Only the status varies between records; rendersByStatus checks the labels against these fixed
// bank and secure id values.
ManualConfirmLastRequestModel record(const QString &status) {
    ManualConfirmLastRequestModel item;
    item.bank = u"中国工商银行"_s;
    item.amount = u"500.00"_s;
    item.secureId = u"M0003"_s;
    item.status = status;
    return item;
}
} // namespace

class tst_ManualSubmitLastResultController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    // setPollInterval is static and outlives this test object, so the interval is put back to 3000
    // ms once all cases have run.
    void cleanupTestCase() { ManualSubmitLastResultController::setPollInterval(3000); }

    void rendersByStatus_data();
    void rendersByStatus();
    void pageWithoutRecordFillsOnItsFirstPoll();
    void declinedStopsThePolling();
    void aDestroyedPageSendsNothing();
    void aSlowReplyNeverOverlapsTheNextPoll();
    void approvedStopsThePolling();
    void aFailingPollIsToldOnceUntilOneSucceeds();
    void serviceButtonSwitchesToTheChatAndThePageStays();

private:
    // A deposit of `amount` at the platform for the demo member, held "processing" for `polls` answers.
    QString makeDeposit(const QString &amount, int polls);
    // Counts every request the demo platform logged to the last-result endpoint; init resets the
    // host before each case, so each case starts from zero.
    int polls() const { return int(m_host.demo.requestsTo(u"manualDepositLastResult"_s).size()); }
    ManualSubmitLastResultController *showPage(std::optional<ManualConfirmLastRequestModel> item = {});

    // Started once in initTestCase, then reset and logged in again before every case.
    ScreenHost m_host;
    // Token from the latest logIn, which makeDeposit needs to create a deposit for the demo
    // member.
    QString m_token;
};

void tst_ManualSubmitLastResultController::initTestCase() {
    QVERIFY(m_host.start());
    ManualSubmitLastResultController::setPollInterval(pollMs);
}

void tst_ManualSubmitLastResultController::init() {
    QVERIFY(m_host.reset());
    m_token = m_host.logIn();
}

// Returns an empty string if either the deposit or the hold fails, which is why callers QVERIFY
// that the result is not empty; callers pass -1 where the deposit should stay processing
// throughout.
QString tst_ManualSubmitLastResultController::makeDeposit(const QString &amount, int pollsLeft) {
    const QString reference = m_host.demo.makeManualDeposit(m_token, amount);
    return !reference.isEmpty() && m_host.demo.holdManualDeposit(pollsLeft) ? reference : QString();
}

// A plain BaseViewController goes under the page, so popping the page (as
// aDestroyedPageSendsNothing does) leaves a root screen behind.
ManualSubmitLastResultController *
tst_ManualSubmitLastResultController::showPage(std::optional<ManualConfirmLastRequestModel> item) {
    m_host.show(new BaseViewController);
    auto *page = new ManualSubmitLastResultController;
    if (item)
        page->setItem(*item);
    return m_host.push(page);
}

void tst_ManualSubmitLastResultController::rendersByStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("processing") << u"processing"_s << ManualSubmitLastResultController::processingText;
    QTest::newRow("declined") << u"declined"_s << ManualSubmitLastResultController::declinedText;
    QTest::newRow("success") << u"success"_s << ManualSubmitLastResultController::approvedText;
    // An unknown status sets no description, so the label keeps its empty starting text.
    QTest::newRow("unknown keeps the text") << u"queued"_s << QString();
}

void tst_ManualSubmitLastResultController::rendersByStatus() {
    QFETCH(QString, status);
    QFETCH(QString, text);
    // With every poll hanging, the labels can only come from setItem, never from a reply.
    QVERIFY(m_host.demo.setFault(u"manualDepositLastResult"_s, u"hang"_s)); // no poll changes the page
    ManualSubmitLastResultController *page = showPage(record(status));
    QCOMPARE(page->title(), u"存款"_s);
    QCOMPARE(page->bankLbl()->text(), u"中国工商银行"_s);
    QCOMPARE(page->secureIdLbl()->text(), u"存款流水号M0003"_s);
    QCOMPARE(page->descLbl()->text(), text);
    // A decision ends the asking.
    QCOMPARE(page->isPolling(), status != u"declined" && status != u"success");
    // A later record keeps the description unless its status has one.
    if (status == u"processing") {
        page->setItem(record(u"queued"_s));
        QCOMPARE(page->descLbl()->text(), text);
        // A default-constructed record clears the secure id to the bare prefix, unlike the page
        // with no record at all, which shows "--".
        ManualConfirmLastRequestModel empty;
        page->setItem(empty);
        QCOMPARE(page->secureIdLbl()->text(), u"存款流水号"_s);
        QCOMPARE(page->descLbl()->text(), text);
    }
}

void tst_ManualSubmitLastResultController::pageWithoutRecordFillsOnItsFirstPoll() {
    // -1 keeps the deposit processing, so the first poll fills the page from the platform's record
    // (its reference and bank) and polling goes on.
    const QString reference = makeDeposit(u"500"_s, -1);
    QVERIFY(!reference.isEmpty());
    ManualSubmitLastResultController *page = showPage();
    QCOMPARE(page->bankLbl()->text(), u"--"_s);
    QCOMPARE(page->secureIdLbl()->text(), u"存款流水号--"_s);
    QTRY_COMPARE_WITH_TIMEOUT(page->secureIdLbl()->text(), u"存款流水号"_s + reference, replyMs);
    QCOMPARE(page->bankLbl()->text(), u"招商银行"_s);
    QCOMPARE(page->descLbl()->text(), ManualSubmitLastResultController::processingText);
    // Still asking.
    const int sent = polls();
    QTRY_VERIFY_WITH_TIMEOUT(polls() > sent, replyMs);
}

void tst_ManualSubmitLastResultController::declinedStopsThePolling() {
    // Trace: poll 1 and poll 2 answer processing, poll 3 answers declined, so exactly three
    // requests are logged.
    QVERIFY(!makeDeposit(u"104"_s, 2).isEmpty()); // two more "processing", then declined
    ManualSubmitLastResultController *page = showPage(record(u"processing"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->descLbl()->text(), ManualSubmitLastResultController::declinedText,
                              replyMs);
    QVERIFY(!page->isPolling());
    const int sent = polls();
    QCOMPARE(sent, 3);
    QTest::qWait(pollMs * 5);
    QCOMPARE(polls(), sent);
}

void tst_ManualSubmitLastResultController::aDestroyedPageSendsNothing() {
    QVERIFY(!makeDeposit(u"500"_s, -1).isEmpty());
    // The QPointer turns null when the page is deleted, which may happen after the pop returns,
    // hence the wait on it.
    QPointer<ManualSubmitLastResultController> page = showPage();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 1, replyMs);
    m_host.navigation()->popViewControllerAnimated(false);
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), replyMs);
    QVERIFY(m_host.waitForIdle());
    QTest::qWait(pollMs * 2); // a request sent just before the end has reached the log
    const int sent = polls();
    QTest::qWait(pollMs * 5);
    QCOMPARE(polls(), sent);
}

// Each reply takes 800 ms while the page asks every 100 ms: polls follow one another, so at most three fit
// in two seconds.
void tst_ManualSubmitLastResultController::aSlowReplyNeverOverlapsTheNextPoll() {
    // If polls overlapped, about twenty would leave in two seconds at 100 ms; sequential 800 ms
    // replies allow at most three (0, ~800 and ~1600 ms).
    QVERIFY(!makeDeposit(u"500"_s, -1).isEmpty());
    QVERIFY(m_host.demo.setFault(u"manualDepositLastResult"_s, u"slow"_s, -1, 800));
    ManualSubmitLastResultController *page = showPage();
    QTest::qWait(2000);
    QVERIFY(polls() >= 1);
    QVERIFY2(polls() <= 3, qPrintable(QString::number(polls())));
    QVERIFY(page->isPolling());
}

void tst_ManualSubmitLastResultController::approvedStopsThePolling() {
    // Settled as success rather than held, so the first poll can already receive the approval.
    QVERIFY(!m_host.demo.makeManualDeposit(m_token, u"500"_s).isEmpty());
    QVERIFY(m_host.demo.settleManualDeposit(u"success"_s));
    ManualSubmitLastResultController *page = showPage(record(u"processing"_s));
    QTRY_COMPARE_WITH_TIMEOUT(page->descLbl()->text(), ManualSubmitLastResultController::approvedText,
                              replyMs);
    QVERIFY(!page->isPolling());
    const int sent = polls();
    QTest::qWait(pollMs * 5);
    QCOMPARE(polls(), sent);
}

void tst_ManualSubmitLastResultController::aFailingPollIsToldOnceUntilOneSucceeds() {
    QVERIFY(!makeDeposit(u"500"_s, -1).isEmpty());
    // Three refusals with code 5 and the given message, then the endpoint answers normally again.
    QVERIFY(m_host.demo.setFailure(u"manualDepositLastResult"_s, 5, u"系统维护中"_s, 3));
    RecordingFeedback feedback;
    ManualSubmitLastResultController *page = showPage(record(u"processing"_s));
    // A poll leaves once the one before has ended: three refusals and a success have been handled.
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 5, replyMs);
    // Three failures in a row produce a single toast, formatted as message|style.
    QCOMPARE(feedback.toasts, QStringList{u"系统维护中|ProgressFailure"_s});
    // A new run of failures after a success is announced again, which raises the toast count to
    // two.
    QVERIFY(m_host.demo.setFailure(u"manualDepositLastResult"_s, 5, u"系统维护中"_s, 2));
    const int sent = polls();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= sent + 3, replyMs);
    QCOMPARE(feedback.toasts.size(), 2);
    QCOMPARE(page->descLbl()->text(), ManualSubmitLastResultController::processingText);
    QVERIFY(page->isPolling());
}

void tst_ManualSubmitLastResultController::serviceButtonSwitchesToTheChatAndThePageStays() {
    QVERIFY(!makeDeposit(u"500"_s, -1).isEmpty());
    // Starts on tab 2, whose navigation stack receives the page; the service button is expected to
    // switch to tab 3.
    TabBarController *tabs = m_host.showTabs(2);
    QCOMPARE(tabs->selectedIndex(), 2);
    NavigationController *deposit = m_host.navigation();
    auto *page = new ManualSubmitLastResultController;
    page->setItem(record(u"processing"_s));
    m_host.push(page);
    // QTRY because the button may become visible only after the page has laid out.
    QTRY_VERIFY(page->serviceBtn() && page->serviceBtn()->isVisible());
    QCOMPARE(page->serviceBtn()->accessibleName(), u"联系客服"_s);
    KitGestures::press(page->serviceBtn());
    QTRY_COMPARE(tabs->selectedIndex(), 3);
    QTest::mouseClick(tabs->tabBar()->button(2), Qt::LeftButton);
    QCOMPARE(tabs->selectedIndex(), 2);
    // Switching tabs away and back neither pops the page nor stops its polling.
    QCOMPARE(deposit->viewControllers().last(), page);
    QVERIFY(page->isPolling());
    const int sent = polls();
    QTRY_VERIFY_WITH_TIMEOUT(polls() > sent, replyMs);
}

QTEST_MAIN(tst_ManualSubmitLastResultController)
#include "tst_ManualSubmitLastResultController.moc"
