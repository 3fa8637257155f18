// Wait overlays belong to the request that raised them: overlapping requests each take down their own,
// whichever ends first, and a request whose view model is gone still takes its overlay down.
#include "support/RequestWatch.h"
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"
#include "app/view/ProgressHUD.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QTest>
#include <memory>

namespace {
// Minimal view model: the endpoint given by the test is also the text of its wait overlay, since
// send passes relativeURL to the overlay.
class ProbeViewModel : public NetworkRequestable {
public:
    explicit ProbeViewModel(const QString &endpoint) : NetworkRequestable(endpoint, true) {}
};

// Texts of all overlays on window, in the order overlaysOn returns them; tests compare these with
// endpoint names.
QStringList overlayTexts(const kit::Window *window) {
    QStringList texts;
    for (ProgressHUD *hud : ProgressHUD::overlaysOn(window))
        texts << hud->text();
    return texts;
}

// One request with a real wait overlay, as a screen sends it.
struct Sent {
    // Held by unique_ptr so a test can drop the view model mid-request while Sent and its watch
    // live on.
    std::unique_ptr<ProbeViewModel> viewModel;
    RequestWatch watch;

    explicit Sent(const QString &endpoint) : viewModel(std::make_unique<ProbeViewModel>(endpoint)) {}
    void send() {
        // The overlay is made first and handed to the request, so the request's own reply handling
        // takes it down.
        viewModel->request(true, nullptr, ProgressHUD::showWaitOverlay(viewModel->relativeURL()),
                           watch.completion());
    }
};
} // namespace

class tst_RequestOverlays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void overlappingRequestsHideTheirOwn_data();
    void overlappingRequestsHideTheirOwn();
    void goneViewModelStillHidesItsOverlay();

private:
    ScriptedApiServer m_server;
    std::unique_ptr<kit::Window> m_window;
};

void tst_RequestOverlays::initTestCase() {
    TestEnvironment::init();
    kit::Animations::setEnabled(false);
    // An in-memory store and a removed account keep any stored login out of these requests.
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    UserAccount::remove();
    QVERIFY(m_server.start());
    TestEnvironment::useBaseUrl(m_server.baseUrl());
    // Every request the server doesn't hold gets this success reply.
    m_server.setReply(R"({"success":true,"result":{}})");
}

void tst_RequestOverlays::init() {
    m_window = std::make_unique<kit::Window>();
    m_window->setRootViewController(new kit::ViewController);
    m_window->makeKeyAndVisible();
}

void tst_RequestOverlays::cleanup() {
    // Held requests are let go before the window goes, so a failing test leaves nothing pending
    // for the next one.
    m_server.releaseHeld();
    m_window.reset();
}

void tst_RequestOverlays::overlappingRequestsHideTheirOwn_data() {
    QTest::addColumn<bool>("olderEndsFirst");
    QTest::newRow("the older request ends first") << true;
    QTest::newRow("the later request ends first") << false;
}

void tst_RequestOverlays::overlappingRequestsHideTheirOwn() {
    QFETCH(bool, olderEndsFirst);
    Sent older(QStringLiteral("listBanners"));
    Sent later(QStringLiteral("announcements"));
    // early and late pick which request the server answers first; only late's endpoint is held.
    Sent &early = olderEndsFirst ? older : later;
    Sent &late = olderEndsFirst ? later : older;
    m_server.holdRequestsTo(late.viewModel->relativeURL().toUtf8());
    older.send();
    later.send();
    // Both overlays are up together, in send order.
    QCOMPARE(overlayTexts(m_window.get()), QStringList({"listBanners", "announcements"}));

    QVERIFY(early.watch.waitForOutcome());
    QVERIFY(early.watch.outcome().isSuccess());
    QCOMPARE(overlayTexts(m_window.get()), QStringList{late.viewModel->relativeURL()});
    QVERIFY(m_window->isInputBlocked());
    QVERIFY(late.watch.outcomes.empty());

    // Waits until the held request has actually reached the server, so releaseHeld has something
    // to let go.
    QTRY_COMPARE_WITH_TIMEOUT(m_server.heldCount(), 1, 20000);
    m_server.releaseHeld();
    QVERIFY(late.watch.waitForOutcome());
    QVERIFY(late.watch.outcome().isSuccess());
    QVERIFY(overlayTexts(m_window.get()).isEmpty());
    QVERIFY(!m_window->isInputBlocked());
}

void tst_RequestOverlays::goneViewModelStillHidesItsOverlay() {
    // The screen let go of its view model while the reply was on its way: no outcome, no overlay left.
    Sent sent(QStringLiteral("listBanners"));
    m_server.holdRequestsTo("listBanners");
    sent.send();
    QTRY_COMPARE_WITH_TIMEOUT(m_server.heldCount(), 1, 20000);
    // The view model is dropped while its reply is held; its overlay must still be showing right
    // after.
    sent.viewModel.reset();
    QCOMPARE(overlayTexts(m_window.get()), QStringList{"listBanners"});
    m_server.releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(overlayTexts(m_window.get()).isEmpty(), 20000);
    QVERIFY(sent.watch.outcomes.empty());
    QVERIFY(!m_window->isInputBlocked());
}

QTEST_MAIN(tst_RequestOverlays)
#include "tst_RequestOverlays.moc"
