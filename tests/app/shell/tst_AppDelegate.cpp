/*
 * Drives the shell's launch object through tests that can hold it part-way and read what it did. A
 * recording push-and-analytics client turns each call into a text line in m_calls, and a secret
 * store that answers only when told lets a test stop launching while it waits for the stored
 * login. initTestCase prepares the process and installs the recorder once, and init clears its log
 * so each test compares only its own calls. The tests cover launching without resources, the first
 * frame waiting for the login, the order of the push and analytics steps, notification answers,
 * command-line options and a screenshot.
 */
#include "ShellFixture.h"
#include "app/model/AppConfig.h"
#include "app/model/StringsManager.h"
#include "app/network/AppAddresses.h"
#include "app/view/AppColors.h"
#include "app/view/ScreenMetrics.h"
#include "app/viewmodel/LocalRequestable.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/PushAnalyticsClient.h"
#include "shell/TabBarController.h"

#include <QAbstractButton>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <utility>

namespace {
// Writes every call it gets into a log the test reads.
class RecordingClient : public PushAnalyticsClient {
public:
    // The log is held by pointer and not owned, so every line this client writes lands in the list
    // passed here.
    explicit RecordingClient(QStringList *log) : m_log(log) {}
    // The bool is formatted as 0 or 1, so turning logging off records "log:0", which is what
    // launchStepsInOrder expects.
    void setLogEnabled(bool enabled) override { m_log->append(QStringLiteral("log:%1").arg(enabled)); }
    void start(const QString &appKey, const QString &channel) override {
        m_log->append(QStringLiteral("start:%1:%2").arg(appKey, channel));
    }
    void registerForRemoteNotifications(const std::optional<QVariantMap> &launchOptions,
                                        std::function<void(bool)> completion) override {
        // Only the keys of the launch options are kept, joined with commas, or "none" when no
        // options are given. For {remoteNotification: 1} the line is
        // "register:remoteNotification".
        m_log->append(launchOptions ? QStringLiteral("register:%1").arg(launchOptions->keys().join(u','))
                                    : QStringLiteral("register:none"));
        // The completion is never called here. The check only fails the running test when the
        // caller passes an empty function.
        QVERIFY(completion);
    }
    void setAutoAlert(bool enabled) override { m_log->append(QStringLiteral("autoAlert:%1").arg(enabled)); }
    void didReceiveRemoteNotification(const QVariantMap &userInfo) override {
        // Only the id of the notification is recorded. Every test notification is built by
        // notification() below, so the line is always "received:n1".
        m_log->append(QStringLiteral("received:%1").arg(userInfo.value(QStringLiteral("id")).toString()));
    }

private:
    QStringList *m_log;
};

// A secret store whose answer about the stored login comes only when the test gives it; it counts the
// reads that came before, each of which would have held the app until the answer.
class SlowStore : public kit::MemorySecureStore {
public:
    // Reads still return the stored value. The counter only notes whether the app read the store
    // before answer(), and theFirstFrameWaitsForTheStoredLogin expects that never to happen.
    std::optional<QByteArray> read(const QString &account) override {
        if (!answered)
            ++readsBeforeTheAnswer;
        return kit::MemorySecureStore::read(account);
    }
    // Before answer(), each callback is queued in waiting. Afterwards a non-empty callback runs at
    // once instead.
    void whenReadable(const QString &, std::function<void()> ready) override {
        if (answered && ready)
            return ready();
        waiting.append(std::move(ready));
    }
    void answer() {
        // answered is set before the queue is drained, so a callback that registers again from
        // inside the loop runs straight away instead of being added to the list being walked.
        answered = true;
        for (const auto &ready : std::exchange(waiting, {}))
            if (ready)
                ready();
    }
    // Callbacks handed over before the answer, in arrival order. The test checks that this list is
    // non-empty to know that launching is held on the store.
    QList<std::function<void()>> waiting;
    int readsBeforeTheAnswer = 0;
    bool answered = false;
};

UserNotification notification(UserNotification::Trigger trigger) {
    // Every test notification carries the id n1 in its user info, and only the trigger differs
    // between them.
    return {trigger, QVariantMap{{QStringLiteral("id"), QStringLiteral("n1")}}};
}

// The combined flags the delegate must answer with for a notification that arrives in the
// foreground, whatever its trigger.
constexpr PresentationOptions badgeSoundAlert =
    PresentationOption::Badge | PresentationOption::Sound | PresentationOption::Alert;
} // namespace

class TestAppDelegate : public QObject {
    Q_OBJECT
private:
    // Filled by the RecordingClient installed in initTestCase, and cleared before every test by
    // init.
    QStringList m_calls;
    // An empty temporary directory. Used as the resource root, it makes a launch in which neither
    // JSON resource exists.
    QTemporaryDir m_noResources;

    // Returns the accessible names of the visible tab buttons in tab order, so hidden tabs are not
    // counted. The list is empty when the root is not a TabBarController, because the loop's guard
    // fails at once when tabs is null.
    QStringList titlesShown(kit::Window *window) {
        auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
        QStringList titles;
        for (int i = 0; tabs && i < tabs->tabBar()->count(); ++i) {
            QAbstractButton *button = tabs->tabBar()->button(i);
            if (button->isVisible())
                titles << button->accessibleName();
        }
        return titles;
    }

private Q_SLOTS:
    void initTestCase() {
        // Animations are turned off, an in-memory store is installed, and images and classes are
        // registered. The recording client then replaces the shared client for every test.
        ShellFixture::initProcess();
        PushAnalyticsClient::setShared(std::make_unique<RecordingClient>(&m_calls));
    }
    void init() { m_calls.clear(); }

    void startsWithoutResourcesAndShowsTheTabBar() {
        // Launching must succeed with no resources at all: the window is shown, made key, sized to
        // the default 375x812 screen and shows five tabs, and the API error strings stay empty.
        LocalBundle::setRoot(m_noResources.path()); // neither JSON resource exists here
        AppDelegate delegate;
        QVERIFY(delegate.didFinishLaunching());
        kit::Window *window = delegate.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(kit::Application::shared()->keyWindow(), window);
        QVERIFY(qobject_cast<TabBarController *>(window->rootViewController()));
        QCOMPARE(window->size(), QSize(375, 812));
        QCOMPARE(titlesShown(window),
                 QStringList({QStringLiteral("首页"), QStringLiteral("优惠"), QStringLiteral("存款"),
                              QStringLiteral("客服"), QStringLiteral("我的")}));
        QVERIFY(StringsManager::shared().apiErrJson.object().isEmpty());
        // Points the resource root back at the Qt resource system so later tests find their
        // resources.
        LocalBundle::setRoot(QStringLiteral(":"));
    }

    // Launching does not wait for the secret store: the tabs and the home page are built while it answers,
    // reading nothing of it, and the window shows them once it has. The first frame already shows the stored
    // login (the home page's notice button, not login and register), and an expired login is gone by then.
    void theFirstFrameWaitsForTheStoredLogin_data() {
        // loginAge is the number of seconds between the stored login and the pinned clock, and an
        // empty value means no login is stored. 60 seconds still counts as logged in, while 7200
        // counts as expired.
        QTest::addColumn<std::optional<qint64>>("loginAge");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("a login") << std::optional<qint64>(60) << true;
        QTest::newRow("an expired login") << std::optional<qint64>(7200) << false;
        QTest::newRow("no login") << std::optional<qint64>() << false;
    }
    void theFirstFrameWaitsForTheStoredLogin() {
        QFETCH(std::optional<qint64>, loginAge);
        QFETCH(bool, loggedIn);
        auto owned = std::make_unique<SlowStore>();
        // A raw pointer is kept so the test can drive the store after ownership has moved to the
        // shared slot.
        SlowStore *store = owned.get();
        kit::SecureStore::setShared(std::move(owned));
        // Runs on every exit, failed checks included. It clears the pinned clock and replaces the
        // SlowStore with a fresh in-memory store so later tests do not see it.
        auto restore = qScopeGuard([] {
            UserAccount::setClockForTesting({});
            kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
        });
        // The clock reads loginTime plus the age, and logIn stores the login at loginTime, so the
        // stored login is exactly loginAge seconds old. For example, 60 gives a login one minute
        // old; with no login the clock simply reads loginTime.
        ShellFixture::pinClock(ShellFixture::loginTime + loginAge.value_or(0));
        if (loginAge)
            ShellFixture::logIn();
        AppDelegate delegate;
        QVERIFY(delegate.didFinishLaunching());
        kit::Window *window = delegate.window();
        // didFinishLaunching has returned, but the window stays hidden while the store has not
        // answered.
        QVERIFY(!window->isVisible());
        auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
        QVERIFY(tabs);
        auto *home = qobject_cast<kit::NavigationController *>(tabs->selectedViewController());
        // The home page's view is already loaded during the wait, but it is not yet visible.
        QVERIFY(home && home->topViewController()->isViewLoaded());
        QVERIFY(!home->topViewController()->isVisible());
        // At least one callback is waiting on the store, which shows that launching is held on its
        // answer.
        QVERIFY(!store->waiting.isEmpty());
        // The wait is not idle: the fonts load meanwhile, and the answer ends that.
        auto *fontWarmUp = delegate.findChild<kit::FontWarmUp *>();
        QVERIFY(fontWarmUp);
        // QTRY polls until the warm-up reports a loaded font, proving that work goes on during the
        // wait. The read counter then proves that nothing read the store early.
        QTRY_VERIFY(fontWarmUp->loaded() > 0);
        QCOMPARE(store->readsBeforeTheAnswer, 0);

        // Answering runs the queued callbacks synchronously, so immediately afterwards the warm-up
        // object is gone and the window is visible, with no turn of the event loop in between.
        store->answer();
        QVERIFY(!delegate.findChild<kit::FontWarmUp *>());
        QVERIFY(window->isVisible());
        const kit::NavigationBar *bar = home->navigationBar();
        const auto *notice = bar->findChild<QAbstractButton *>(QStringLiteral("navigationRightItem0"));
        // With a live login, the first right item of the home bar is the notice button. Otherwise
        // that button is absent or carries another name, and the login-and-register item stands in
        // its place.
        QCOMPARE(notice && notice->accessibleName() == u"公告", loggedIn);
        QCOMPARE(bar->findChild<QWidget *>(QStringLiteral("homeLoginRegisterItem")) != nullptr, !loggedIn);
        // An expired login has also been removed from storage by the time the first frame shows.
        QCOMPARE(UserAccount::load().has_value(), loggedIn);
    }

    void launchStepsInOrder() {
        AppDelegate delegate;
        delegate.didFinishLaunching();
        // The client is called in this order: logging off, start with the configured analytics key
        // and a fixed channel, then registration without launch options. The delegate also makes
        // itself the notification centre's delegate.
        QCOMPARE(m_calls,
                 QStringList({QStringLiteral("log:0"),
                              QStringLiteral("start:%1:App Store").arg(AppConfig::shared().analyticsAppKey),
                              QStringLiteral("register:none")}));
        QCOMPARE(UserNotificationCenter::current().delegate(), &delegate);
    }

    void launchOptionsGoToTheRegistration() {
        AppDelegate delegate;
        // setupPushAndAnalytics passes its launch options on to registration, and the recorder
        // shows their keys.
        delegate.setupPushAndAnalytics(QVariantMap{{QStringLiteral("remoteNotification"), 1}});
        QCOMPARE(m_calls.last(), QStringLiteral("register:remoteNotification"));
    }

    void foregroundNotification_data() {
        // Both triggers are answered with badge, sound and alert. Only a push also turns off the
        // client's automatic alert and is handed on to the client, in that order.
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("local") << int(UserNotification::Trigger::Local) << QStringList();
        QTest::newRow("push") << int(UserNotification::Trigger::Push)
                              << QStringList({QStringLiteral("autoAlert:0"), QStringLiteral("received:n1")});
    }
    void foregroundNotification() {
        QFETCH(int, trigger);
        AppDelegate delegate;
        // Every answer is collected, so the test also proves that the completion is called exactly
        // once.
        QList<PresentationOptions> answers;
        delegate.willPresentNotification(notification(UserNotification::Trigger(trigger)),
                                         [&](PresentationOptions options) { answers << options; });
        QCOMPARE(answers, QList<PresentationOptions>{badgeSoundAlert});
        QCOMPARE(int(answers.first()), 7);
        QTEST(m_calls, "calls");
    }

    void openedNotification_data() {
        // A local notification that the user opens is not passed to the client. A push is passed
        // on, without touching the automatic alert.
        QTest::addColumn<int>("trigger");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("local") << int(UserNotification::Trigger::Local) << QStringList();
        QTest::newRow("push") << int(UserNotification::Trigger::Push)
                              << QStringList{QStringLiteral("received:n1")};
    }
    void openedNotification() {
        QFETCH(int, trigger);
        AppDelegate delegate;
        int completions = 0;
        delegate.didReceiveNotificationResponse(notification(UserNotification::Trigger(trigger)),
                                                [&] { ++completions; });
        // The completion must run exactly once, whatever the trigger.
        QCOMPARE(completions, 1);
        QTEST(m_calls, "calls");
    }

    void processOptions() {
        // The first item stands for the program name. --screen sets the screen bounds, and the
        // navigation bar height follows them, giving 64 at 375x667. --base-url gets the API path
        // appended, and the shared store becomes the keychain one.
        AppDelegate::configureProcess({QStringLiteral("tavrix"), QStringLiteral("--screen"),
                                       QStringLiteral("375x667"), QStringLiteral("--base-url"),
                                       QStringLiteral("http://127.0.0.1:9/")});
        QCOMPARE(kit::Screen::bounds(), QSizeF(375, 667));
        QCOMPARE(navigationBarHeight(), 64.0);
        QCOMPARE(apiBaseURL(), QStringLiteral("http://127.0.0.1:9/api/player_center/"));
        QVERIFY(dynamic_cast<kit::KeychainSecureStore *>(&kit::SecureStore::shared()));
        {
            AppDelegate delegate;
            delegate.didFinishLaunching();
            QCOMPARE(delegate.window()->size(), QSize(375, 667));
        }
        // A --screen value that cannot be parsed only logs a warning and leaves the previous
        // bounds in place.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Ignoring --screen")));
        AppDelegate::configureProcess(
            {QStringLiteral("tavrix"), QStringLiteral("--screen"), QStringLiteral("big")});
        QCOMPARE(kit::Screen::bounds(), QSizeF(375, 667));

        // Restores the default bounds, the default config and an in-memory store, so later tests
        // see the state that initTestCase set up.
        kit::Screen::setBounds(QSizeF(375, 812));
        AppConfig::shared() = AppConfig::defaults();
        kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    }

    void screenshotShowsTheFiveTabs() {
        AppDelegate delegate;
        delegate.didFinishLaunching();
        kit::Window *window = delegate.window();
        // All five tab buttons must be visible before the frame is grabbed.
        QCOMPARE(titlesShown(window).size(), 5);
        QTest::qWait(100); // let the first layout and paint settle
        const QPixmap shot = window->grab();
        // The grab is in device pixels, so dividing by the pixel ratio compares the logical size
        // on any display scale.
        QCOMPARE(shot.size() / shot.devicePixelRatio(), QSize(375, 812));
        const QImage image = shot.toImage();
        QCOMPARE(image.pixelColor(image.width() / 2, 40), themeColor()); // the navigation bar
        // Below the middle, where a toast telling that the home page's answers were lost may stand.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() * 3 / 4), appBackgroundColor());
        // The screenshot is written to disk only when this variable names a directory, which is
        // created if it is missing.
        const QString dir = qEnvironmentVariable("TAVRIX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("shell-tab-bar.png"))));
        }
    }
};

QTEST_MAIN(TestAppDelegate)
#include "tst_AppDelegate.moc"
