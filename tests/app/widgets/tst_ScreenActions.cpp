/*
 * Tests ScreenActions, the helpers screens use to move between screens and to run requests. The
 * tests run inside a ScreenHost that supplies a window, a navigation stack, a demo server and a
 * login. The navigation tests push and pop on the caller's stack, then check the top screen and
 * the stack depth. The request tests run small NetworkRequestable view models through runRequest,
 * runQuietly and runPoll, collect outcomes with Outcomes, and read overlay texts and
 * RecordingFeedback toasts. init resets the host before each test, and cleanup restores the shared
 * HTTP time-out that one test lowers.
 */
#include "support/screen/ScreenHost.h"

#include "app/model/AppNotifications.h"
#include "app/network/AppAddresses.h"
#include "app/network/NetworkRequestable.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/ScreenActions.h"
#include "member/view/LoginController.h"
#include "platform/core/HttpClient.h"
#include "platform/core/NotificationCenter.h"
#include "support/RecordingFeedback.h"
#include "support/ReplyCounter.h"

#include <QPointer>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Any request without a login: the registration rules.
class RulesViewModel : public NetworkRequestable {
public:
    RulesViewModel() : NetworkRequestable(u"getRegSettings"_s, false) {}
};

// Another one: the home page's banners.
class BannersViewModel : public NetworkRequestable {
public:
    BannersViewModel() : NetworkRequestable(u"listBanners"_s, false) {}
};

// Records every outcome reported to its completion. waitForOne polls the event loop up to 20 s for
// the first one. The completion captures this, so an Outcomes must outlive the request it serves.
struct Outcomes {
    std::vector<RequestOutcome> received;
    RequestCompletion completion() {
        return [this](const RequestOutcome &outcome) { received.push_back(outcome); };
    }
    bool waitForOne() {
        return QTest::qWaitFor([this] { return !received.empty(); }, 20000);
    }
};
} // namespace

class tst_ScreenActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() { QVERIFY(m_host.reset()); }
    void cleanup() { kit::HttpClient::shared().setTimeoutMs(30000); }

    void pushGoesOntoTheCallersStack();
    void aScreenWithoutStackIsDeleted();
    void popGoesBackOnTheCallersStack();
    void pushNamedMakesTheRegisteredScreen();
    void aLoginButtonPushesTheLoginOnce();
    void anActionNeedingAMemberAsksTheTabBar();
    void chatAndWebPagesArePushed();
    void requestFailuresShownByOneRule_data();
    void requestFailuresShownByOneRule();
    void aGoneScreenGetsNoOutcome();
    void aScreenBuiltWhereAGoneOneWasHasALoadOfItsOwn();
    void anOvertakenPollStillEnds();

private:
    ScreenHost m_host;
};

void tst_ScreenActions::pushGoesOntoTheCallersStack() {
    auto *root = m_host.show(new kit::ViewController);
    auto *next = new kit::ViewController;
    QVERIFY(ScreenActions::push(root, next));
    QCOMPARE(m_host.topScreen(), next);
}

void tst_ScreenActions::aScreenWithoutStackIsDeleted() {
    kit::ViewController alone;
    QPointer<kit::ViewController> next = new kit::ViewController;
    // With no stack to go on, push returns false and deletes the new screen, as the QPointer
    // turning null shows.
    QVERIFY(!ScreenActions::push(&alone, next));
    QVERIFY(next.isNull());
    QVERIFY(!ScreenActions::push(nullptr, new kit::ViewController));
}

void tst_ScreenActions::popGoesBackOnTheCallersStack() {
    auto *root = m_host.show(new kit::ViewController);
    auto *second = m_host.push(new kit::ViewController);
    auto *third = m_host.push(new kit::ViewController);
    QVERIFY(ScreenActions::pop(third));
    // The pop may land only after an event round, hence the polled check.
    QTRY_COMPARE(m_host.topScreen(), second);
    m_host.push(new kit::ViewController);
    // With true, popping from second leaves only root, which the depth of 1 confirms.
    QVERIFY(ScreenActions::pop(second, true));
    QTRY_COMPARE(m_host.topScreen(), root);
    QCOMPARE(m_host.stackDepth(), 1);
    kit::ViewController alone;
    QVERIFY(!ScreenActions::pop(&alone));
    QVERIFY(!ScreenActions::pop(nullptr, true));
}

void tst_ScreenActions::pushNamedMakesTheRegisteredScreen() {
    auto *root = m_host.show(new kit::ViewController);
    // An unregistered name returns false and pushes nothing.
    QVERIFY(!ScreenActions::pushNamed(root, u"NoSuchController"_s));
    QCOMPARE(m_host.stackDepth(), 1);
    // The third argument becomes the pushed screen's title.
    QVERIFY(ScreenActions::pushNamed(root, u"LoginController"_s, u"登录"_s));
    QVERIFY(qobject_cast<LoginController *>(m_host.topScreen()));
    QCOMPARE(m_host.topScreen()->title(), u"登录"_s);
}

void tst_ScreenActions::aLoginButtonPushesTheLoginOnce() {
    auto *root = m_host.show(new kit::ViewController);
    QVERIFY(ScreenActions::pushLogin(root));
    QVERIFY(qobject_cast<LoginController *>(m_host.topScreen()));
    // A second press while the login is on top stacks no second login.
    QVERIFY(!ScreenActions::pushLogin(m_host.topScreen()));
    // Pressing from root, below the login, is refused as well.
    QVERIFY(!ScreenActions::pushLogin(root));
    QCOMPARE(m_host.stackDepth(), 2);
    kit::ViewController presented;
    // A screen on no stack can't push a login.
    QVERIFY(!ScreenActions::pushLogin(&presented));
}

void tst_ScreenActions::anActionNeedingAMemberAsksTheTabBar() {
    int asked = 0;
    QObject observer;
    // Counts posts of kUserLoginNotification, which loginFirst sends instead of pushing a login
    // itself.
    kit::NotificationCenter::defaultCenter().addObserver(&observer, kUserLoginNotification, [&] { ++asked; });
    m_host.show(new kit::ViewController);
    bool wentOn = false;
    // While logged out, loginFirst returns false, skips the action and asks once.
    QVERIFY(!ScreenActions::loginFirst([&] { wentOn = true; }));
    QVERIFY(!wentOn);
    QCOMPARE(asked, 1);
    QCOMPARE(m_host.stackDepth(), 1); // the tab bar pushes it, not the screen

    // Once logged in, the action runs at once and no further notification is sent, so asked stays
    // 1.
    QVERIFY(!m_host.logIn().isEmpty());
    QVERIFY(ScreenActions::isLoggedIn());
    QVERIFY(ScreenActions::loginFirst([&] { wentOn = true; }));
    QVERIFY(wentOn);
    QCOMPARE(asked, 1);
}

void tst_ScreenActions::chatAndWebPagesArePushed() {
    auto *root = m_host.show(new kit::ViewController);
    ScreenActions::openChat(root);
    auto *chat = qobject_cast<FullScreenWebController *>(m_host.topScreen());
    QVERIFY(chat);
    QCOMPARE(chat->urlStr(), chatPageURL());
    const QString page = m_host.demo.baseUrl() + u"/help"_s;
    ScreenActions::openWebPage(root, page, u"帮助"_s);
    auto *web = qobject_cast<FullScreenWebController *>(m_host.topScreen());
    QVERIFY(web && web != chat);
    QCOMPARE(web->urlStr(), page);
    QCOMPARE(web->title(), u"帮助"_s);
}

// Whatever the answer, the wait overlay comes down and the member sees one failure text at most.
void tst_ScreenActions::requestFailuresShownByOneRule_data() {
    // fault names a demo fault to inject and code a server failure code with its text. shown is
    // the toast expected, where "*" means whatever text the outcome's failure carries.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("success");
    QTest::newRow("success") << QString() << 0 << QString() << true;
    QTest::newRow("server's text") << QString() << 7 << u"注册已关闭"_s << false;
    QTest::newRow("code 1 shows nothing") << u"code1"_s << 0 << QString() << false;
    QTest::newRow("code 160 shows nothing") << u"code160"_s << 0 << QString() << false;
    QTest::newRow("not JSON: the transport text") << u"nonjson"_s << 0 << u"*"_s << false;
    QTest::newRow("time-out: the transport text") << u"hang"_s << 0 << u"*"_s << false;
}

void tst_ScreenActions::requestFailuresShownByOneRule() {
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(bool, success);
    m_host.show(new kit::ViewController);
    if (!fault.isEmpty())
        QVERIFY(m_host.demo.setFault(u"getRegSettings"_s, fault));
    if (code)
        QVERIFY(m_host.demo.setFailure(u"getRegSettings"_s, code, shown));
    // A 1 s time-out makes the "hang" row end quickly.
    kit::HttpClient::shared().setTimeoutMs(1000);

    auto model = std::make_shared<RulesViewModel>();
    Outcomes outcomes;
    ScreenActions::runRequest(m_host.topScreen(), *model, u"请稍后..."_s, outcomes.completion());
    // The wait overlay is already up when runRequest returns.
    QCOMPARE(m_host.overlayTexts(), QStringList{u"请稍后..."_s});
    QVERIFY(outcomes.waitForOne());
    QCOMPARE(outcomes.received.size(), size_t(1));
    QCOMPARE(outcomes.received.front().isSuccess(), success);
    QVERIFY(!m_host.waitOverlayShown());
    // With the wait overlay gone, anything left is a failure toast.
    const QStringList texts = m_host.overlayTexts();
    if (shown.isEmpty()) {
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(u'|')));
    } else {
        QCOMPARE(texts.size(), 1);
        if (shown != u"*"_s)
            QCOMPARE(texts.front(), shown);
        else
            QCOMPARE(texts.front(), outcomes.received.front().failure()->text);
    }
}

void tst_ScreenActions::aGoneScreenGetsNoOutcome() {
    // The reply is slowed by 300 ms so the screen can be deleted while the request runs.
    QVERIFY(m_host.demo.setFault(u"getRegSettings"_s, u"slow"_s, 1, 300));
    auto *screen = new kit::ViewController;
    auto model = std::make_shared<RulesViewModel>();
    Outcomes outcomes;
    // The guard stays busy while its hold lives; going idle after the screen is deleted shows the
    // hold was released even with no outcome.
    SubmitGuard guard([&](SubmitGuard::Hold hold) {
        ScreenActions::runQuietly(screen, *model, outcomes.completion(), hold);
    });
    QVERIFY(guard.press());
    delete screen;
    QTRY_VERIFY_WITH_TIMEOUT(!guard.isBusy(), 20000);
    QVERIFY(outcomes.received.empty());
}

// A gone screen's load told its failure and one of its requests hangs on: a new screen that happens to be
// built at the same address still tells its own failure.
void tst_ScreenActions::aScreenBuiltWhereAGoneOneWasHasALoadOfItsOwn() {
    QVERIFY(m_host.demo.setFailure(u"getRegSettings"_s, 5, u"系统维护中"_s));
    QVERIFY(m_host.demo.setFault(u"listBanners"_s, u"hang"_s));
    RecordingFeedback feedback;
    ReplyCounter replies;
    auto failing = std::make_shared<RulesViewModel>();
    auto hanging = std::make_shared<BannersViewModel>();
    std::optional<QObject> screen; // every screen of this test is built in the same place
    screen.emplace();
    // The hanging request keeps a load tied to the first screen open after that screen is
    // destroyed.
    ScreenActions::runQuietly(&*screen, *hanging, {});
    ScreenActions::runQuietly(&*screen, *failing, {});
    QVERIFY(replies.waitFor(1));
    // A toast is recorded as its text and its kind, joined by "|".
    QCOMPARE(feedback.toasts, QStringList{u"系统维护中|ProgressFailure"_s});

    const QObject *const gone = &*screen;
    screen.reset();
    screen.emplace();
    // Confirms the new object sits at the old address; otherwise the rest proves nothing.
    QCOMPARE(&*screen, gone);
    ScreenActions::runQuietly(&*screen, *failing, {});
    QVERIFY(replies.waitFor(2));
    // A second toast: the new screen's failure is reported for it, not swallowed as the gone
    // screen's.
    QCOMPARE(feedback.toasts.size(), 2);
    QCOMPARE(m_host.demo.requestsTo(u"listBanners"_s).size(), 1); // still hanging
}

// A poll answered after a newer load of the same view model was drawn hands its end to the screen (which
// polls again from there), draws nothing and tells nothing.
void tst_ScreenActions::anOvertakenPollStillEnds() {
    RecordingFeedback feedback;
    auto *screen = m_host.show(new kit::ViewController);
    auto model = std::make_shared<RulesViewModel>();
    // One reply to this endpoint is held, so the poll stays unanswered while a newer load runs.
    QVERIFY(m_host.demo.holdReplies(u"getRegSettings"_s, 1));
    Outcomes polled;
    ScreenActions::runPoll(screen, *model, polled.completion());
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.heldReplies(u"getRegSettings"_s), 1, 10000);
    Outcomes loaded;
    ScreenActions::runQuietly(screen, *model, loaded.completion());
    // The quiet load, started after the poll, ends first and succeeds.
    QVERIFY(loaded.waitForOne());
    QVERIFY(loaded.received.front().isSuccess());
    QCOMPARE(m_host.demo.releaseReplies(u"getRegSettings"_s), 1);
    QVERIFY(polled.waitForOne());
    QCOMPARE(polled.received.size(), size_t(1));
    // The late poll still reports exactly one outcome, marked as superseded.
    QVERIFY(polled.received.front().isSuperseded());
    QVERIFY(feedback.toasts.isEmpty());
}

QTEST_MAIN(tst_ScreenActions)
#include "tst_ScreenActions.moc"
