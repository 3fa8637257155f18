// A pull-to-refresh screen stops spinning on every outcome of its load request: success, the server's
// failure, a lost reply, a silent end (codes 1 and 160) and a success whose result it cannot use. Only a
// success reloads what the screen shows.
#include "ShellFixture.h"
#include "app/view/NavigationController.h"
#include "app/view/RefreshTableController.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/ScriptedApiServer.h"

#include <QtTest>

namespace {
// The bank-account list as a refreshing screen loads it.
class AccountsScreen : public RefreshTableController {
public:
    // The view model the load request is made with; a fresh screen, and so a fresh model, is built
    // for each test row.
    std::shared_ptr<BankAccountBodyViewModel> accounts = std::make_shared<BankAccountBodyViewModel>();
    // Every outcome the request's completion hands back, in order; the test waits until exactly
    // one is here.
    std::vector<RequestOutcome> outcomes;
    int reloads = 0; // the table asks for its rows on every reload
    int numberOfRows(kit::TableView *, int) override {
        ++reloads;
        return 0;
    }
    void loadData() override {
        // The completion only records the outcome, so any reload or change in the header's state
        // the test sees comes from loadRequest itself, not from this screen.
        loadRequest(*accounts, [this](const RequestOutcome &outcome) { outcomes.push_back(outcome); });
    }
};

enum class Kind { Success, ServerFailure, TransportFailure, Silent, Unusable };

// Checks run in order: success, then silent, then unusable, and failure()->source is read only
// when none of those matched. For example, a reply with success false and code 5 fails all three
// checks and has a Server source, giving ServerFailure.
Kind kindOf(const RequestOutcome &outcome) {
    if (outcome.isSuccess())
        return Kind::Success;
    if (outcome.isSilent())
        return Kind::Silent;
    if (outcome.isUnusable())
        return Kind::Unusable;
    return outcome.failure()->source == RequestOutcome::FailureSource::Server ? Kind::ServerFailure
                                                                              : Kind::TransportFailure;
}
} // namespace

class tst_RefreshOutcomes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        ShellFixture::initProcess();
        // The server must be running before its base URL is read; every row then talks to this one
        // server.
        QVERIFY(m_server.start());
        TestEnvironment::useBaseUrl(m_server.baseUrl());
    }

    // Each row pairs a raw reply body with the kind of outcome it must yield and whether the table
    // must reload. The "unusable result" row differs from "success" only in that result is an
    // object rather than an array.
    void refreshEndsOnEveryOutcome_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("success") << QByteArray(R"({"success":true,"result":[{"playerBankDetailsId":"1"}]})")
                                 << int(Kind::Success) << true;
        QTest::newRow("server failure") << QByteArray(R"({"success":false,"code":5,"message":"不行"})")
                                        << int(Kind::ServerFailure) << false;
        // A body that is not JSON at all has no envelope, so it must come back as a transport
        // failure, not a server one.
        QTest::newRow("no envelope") << QByteArray("<html>") << int(Kind::TransportFailure) << false;
        QTest::newRow("code 1") << QByteArray(R"({"success":false,"code":1})") << int(Kind::Silent) << false;
        QTest::newRow("code 160") << QByteArray(R"({"success":false,"code":160})") << int(Kind::Silent)
                                  << false;
        QTest::newRow("unusable result")
            << QByteArray(R"({"success":true,"result":{"playerBankDetailsId":"1"}})") << int(Kind::Unusable)
            << false;
    }

    void refreshEndsOnEveryOutcome() {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(bool, reloads);
        // The reply is set before the screen is built, because showing the window is what starts
        // the first load.
        m_server.setReply(body);
        kit::Window window;
        auto *screen = new AccountsScreen;
        window.setRootViewController(new NavigationController(screen));
        window.makeKeyAndVisible();
        kit::RefreshHeader *header = screen->tableView()->refreshHeader();
        QVERIFY(header);
        // The baseline is taken after showing, so row queries made while the window first lays out
        // do not count as a reload.
        const int reloadsBefore = screen->reloads;
        // Waits up to 20 seconds for the single completion; the reload and header checks are
        // meaningful only after it.
        QTRY_COMPARE_WITH_TIMEOUT(screen->outcomes.size(), size_t(1), 20000);
        // Compares whether any reload happened, not how many.
        QCOMPARE(screen->reloads > reloadsBefore, reloads);
        QCOMPARE(int(kindOf(screen->outcomes.front())), kind);
        QCOMPARE(header->state(), kit::RefreshHeader::State::Idle);
    }

private:
    ScriptedApiServer m_server;
};

QTEST_MAIN(tst_RefreshOutcomes)
#include "tst_RefreshOutcomes.moc"
