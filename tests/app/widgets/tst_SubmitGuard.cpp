#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/network/NetworkRequestable.h"
#include "app/view/ScreenActions.h"
#include "app/view/SubmitGuard.h"
#include "platform/core/HttpClient.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
class RulesViewModel : public NetworkRequestable {
public:
    RulesViewModel() : NetworkRequestable(u"getRegSettings"_s, false) {}
};

// A form with one submit button whose press sends the registration rules' request.
struct GuardedForm {
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QPushButton *button = new QPushButton(u"提交"_s, &window);
    std::shared_ptr<RulesViewModel> model = std::make_shared<RulesViewModel>();
    SubmitGuard *guard = nullptr;
    int outcomes = 0;

    GuardedForm() {
        button->move(0, 40);
        guard = SubmitGuard::attach(button, [this](SubmitGuard::Hold hold) {
            ScreenActions::runQuietly(
                button, *model, [this](const RequestOutcome &) { ++outcomes; }, hold);
        });
        guard->pressOnReturn(field);
        window.show();
    }
};
} // namespace

class tst_SubmitGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() { QVERIFY(m_host.reset()); }
    void cleanup() { kit::HttpClient::shared().setTimeoutMs(30000); }

    void oneRequestWhateverTheInput_data();
    void oneRequestWhateverTheInput();
    void usableAgainAfterEveryOutcome_data();
    void usableAgainAfterEveryOutcome();
    void noRequestReleasesAtOnce();
    void spentTakesNoPressUntilRearmed();

private:
    int sent() const { return m_host.demo.requestsTo(u"getRegSettings"_s).size(); }
    ScreenHost m_host;
};

void tst_SubmitGuard::oneRequestWhateverTheInput_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("double click") << u"click"_s;
    QTest::newRow("double Space on the button") << u"space"_s;
    QTest::newRow("double Return in the field") << u"return"_s;
    QTest::newRow("two accessibility presses") << u"accessibility"_s;
}

void tst_SubmitGuard::oneRequestWhateverTheInput() {
    QFETCH(QString, input);
    QVERIFY(m_host.demo.setFault(u"getRegSettings"_s, u"slow"_s, -1, 1500));
    GuardedForm form;
    for (int i = 0; i < 2; ++i) {
        if (input == u"click")
            QTest::mouseClick(form.button, Qt::LeftButton);
        else if (input == u"space")
            QTest::keyClick(form.button, Qt::Key_Space);
        else if (input == u"return")
            QTest::keyClick(form.field, Qt::Key_Return);
        else
            KitGestures::press(form.button); // clicks a moment later, as a tap would
        QTest::qWait(250);
    }
    QVERIFY(form.guard->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(form.outcomes, 1, 20000);
    QVERIFY(!form.guard->isBusy());
    QCOMPARE(sent(), 1);
}

void tst_SubmitGuard::usableAgainAfterEveryOutcome_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("success") << QString() << 0;
    QTest::newRow("failure") << QString() << 7;
    QTest::newRow("code 160") << u"code160"_s << 0;
    QTest::newRow("time-out") << u"hang"_s << 0;
}

void tst_SubmitGuard::usableAgainAfterEveryOutcome() {
    QFETCH(QString, fault);
    QFETCH(int, code);
    if (!fault.isEmpty())
        QVERIFY(m_host.demo.setFault(u"getRegSettings"_s, fault, 1));
    if (code)
        QVERIFY(m_host.demo.setFailure(u"getRegSettings"_s, code, u"注册已关闭"_s, 1));
    kit::HttpClient::shared().setTimeoutMs(800);
    GuardedForm form;
    QTest::mouseClick(form.button, Qt::LeftButton);
    QVERIFY(form.guard->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!form.guard->isBusy(), 20000);
    QCOMPARE(form.outcomes, 1);
    QCOMPARE(sent(), 1);
    QTest::mouseClick(form.button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(form.outcomes, 2, 20000);
    QCOMPARE(sent(), 2);
}

void tst_SubmitGuard::noRequestReleasesAtOnce() {
    int pressed = 0;
    SubmitGuard guard([&](SubmitGuard::Hold) { ++pressed; });
    QVERIFY(guard.press());
    QVERIFY(guard.press());
    QCOMPARE(pressed, 2);
    SubmitGuard::Hold kept;
    SubmitGuard holding([&](SubmitGuard::Hold hold) { kept = hold; });
    QVERIFY(holding.press());
    QVERIFY(!holding.press());
    kept.release();
    QVERIFY(holding.press());
}

// Spent in the outcome of a success, the guard stays busy past the hold's release, told once each way.
void tst_SubmitGuard::spentTakesNoPressUntilRearmed() {
    int pressed = 0;
    SubmitGuard::Hold kept;
    SubmitGuard guard([&](SubmitGuard::Hold hold) {
        ++pressed;
        kept = hold;
    });
    QList<bool> told;
    connect(&guard, &SubmitGuard::busyChanged, this, [&told](bool busy) { told << busy; });
    QVERIFY(guard.press());
    guard.spend();
    kept.release();
    QVERIFY(guard.isBusy());
    QVERIFY(!guard.press());
    QCOMPARE(told, QList<bool>{true});
    guard.rearm();
    QCOMPARE(told, (QList<bool>{true, false}));
    QVERIFY(!guard.isBusy());
    QVERIFY(guard.press());
    kept.release();
    guard.spend();
    guard.spend();
    QCOMPARE(told, (QList<bool>{true, false, true, false, true}));
    QCOMPARE(pressed, 2);
}

QTEST_MAIN(tst_SubmitGuard)
#include "tst_SubmitGuard.moc"
