#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/network/NetworkRequestable.h"
#include "app/view/ScreenActions.h"
#include "app/view/SubmitGuard.h"
#include "app/view/form/AmountField.h"
#include "platform/core/HttpClient.h"

#include <QLabel>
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
    void settledGuardComesBackByItsRule_data();
    void settledGuardComesBackByItsRule();
    void shownGuardSaysWhyItsButtonIsOff();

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

Q_DECLARE_METATYPE(SubmitGuard::Until)
Q_DECLARE_METATYPE(SubmitGuard::Phase)

// After each outcome, the steps the screen takes ("reload" a load answered before the outcome, "reloaded" /
// "failed" the reload after it, "change" an edit of the form) and the phase each leaves.
void tst_SubmitGuard::settledGuardComesBackByItsRule_data() {
    using Phase = SubmitGuard::Phase;
    using Until = SubmitGuard::Until;
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<Until>("until");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<Phase>>("phases");
    const QStringList reloadThenChange{u"stale"_s, u"reloaded"_s, u"change"_s};
    QTest::newRow("refused: ready at once")
        << u"refused"_s << Until::ReloadAndFormChange << QStringList{} << QList<Phase>{};
    QTest::newRow("silent: ready at once")
        << u"silent"_s << Until::FormChange << QStringList{} << QList<Phase>{};
    QTest::newRow("success, form: a load sent before does not count")
        << u"success"_s << Until::ReloadAndFormChange << reloadThenChange
        << QList<Phase>{Phase::Reloading, Phase::Spent, Phase::Ready};
    QTest::newRow("unknown, form: the change may come first")
        << u"unknown"_s << Until::ReloadAndFormChange << QStringList{u"change"_s, u"reloaded"_s}
        << QList<Phase>{Phase::Reloading, Phase::Ready};
    QTest::newRow("unusable success, form")
        << u"unusable"_s << Until::ReloadAndFormChange << QStringList{u"change"_s, u"reloaded"_s}
        << QList<Phase>{Phase::Reloading, Phase::Ready};
    QTest::newRow("unknown, form: a failed reload leaves it spent")
        << u"unknown"_s << Until::ReloadAndFormChange << QStringList{u"change"_s, u"failed"_s, u"reloaded"_s}
        << QList<Phase>{Phase::Reloading, Phase::Reloading, Phase::Ready};
    QTest::newRow("success, no form: the reload is enough")
        << u"success"_s << Until::Reload << QStringList{u"change"_s, u"reloaded"_s}
        << QList<Phase>{Phase::Reloading, Phase::Ready};
    QTest::newRow("unknown, no form: a failed reload too")
        << u"unknown"_s << Until::Reload << QStringList{u"failed"_s} << QList<Phase>{Phase::Ready};
    QTest::newRow("success, change alone")
        << u"success"_s << Until::FormChange << QStringList{u"reloaded"_s, u"change"_s}
        << QList<Phase>{Phase::Spent, Phase::Ready};
}

void tst_SubmitGuard::settledGuardComesBackByItsRule() {
    QFETCH(QString, outcome);
    QFETCH(SubmitGuard::Until, until);
    QFETCH(QStringList, steps);
    QFETCH(QList<SubmitGuard::Phase>, phases);
    const auto outcomeNamed = [](const QString &name) {
        if (name == u"success")
            return RequestOutcome::succeeded(false);
        if (name == u"refused")
            return RequestOutcome::failed(u"余额不足"_s, RequestOutcome::FailureSource::Server);
        if (name == u"silent")
            return RequestOutcome::silent();
        if (name == u"unknown")
            return RequestOutcome::resultUnknown(u"网络异常，请稍后查看结果"_s);
        return RequestOutcome::unusable();
    };
    SubmitGuard guard([](SubmitGuard::Hold) {});
    const RequestCompletion stale = guard.whenReloaded();
    guard.settle(outcomeNamed(outcome), until);
    const RequestCompletion reloaded = guard.whenReloaded();
    QCOMPARE(guard.isBusy(), !steps.isEmpty());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps.at(i);
        if (step == u"stale")
            stale(RequestOutcome::succeeded(false));
        else if (step == u"reloaded")
            reloaded(RequestOutcome::succeeded(false));
        else if (step == u"failed")
            reloaded(RequestOutcome::failed(u"无法连接服务器"_s, RequestOutcome::FailureSource::Transport));
        else
            guard.formChanged();
        QVERIFY2(guard.phase() == phases.at(i), qPrintable(step));
    }
    QCOMPARE(guard.phase(), SubmitGuard::Phase::Ready);
    QVERIFY(guard.press());
}

// The button and its hint draw the guard: the amount first (the field says it), then the screen's rule, then
// what the last submit left.
void tst_SubmitGuard::shownGuardSaysWhyItsButtonIsOff() {
    QWidget window;
    auto *field = new AmountField(u"金额"_s, {}, &window);
    auto *button = new QPushButton(u"提交"_s, &window);
    QLabel *hint = SubmitGuard::makeHint(&window);
    int pressed = 0;
    SubmitGuard *guard = SubmitGuard::attach(button, [&pressed](SubmitGuard::Hold) { ++pressed; });
    bool loaded = false;
    guard->watch(field);
    guard->setRule([&loaded] { return loaded ? QString() : u"正在加载"_s; });
    guard->showOn(hint);
    const auto shows = [&](bool enabled, const QString &why, const QString &hinted) {
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->accessibleDescription(), why);
        QCOMPARE(hint->text(), hinted);
    };
    shows(false, u"请输入金额"_s, QString());
    field->setText(u"1e3"_s);
    shows(false, u"请输入正确的金额"_s, QString());
    field->setText(u"300"_s);
    shows(false, u"正在加载"_s, u"正在加载"_s);
    loaded = true;
    guard->update();
    shows(true, QString(), QString());
    QVERIFY(guard->press());
    guard->settle(RequestOutcome::succeeded(false), SubmitGuard::Until::FormChange,
                  u"修改金额后可再次提交"_s);
    shows(false, u"已提交成功，修改金额后可再次提交"_s, u"已提交成功，修改金额后可再次提交"_s);
    // Return in the field, or a late press, goes no further than the button.
    QVERIFY(!guard->press());
    field->setText(u"3000"_s);
    shows(true, QString(), QString());
    QCOMPARE(pressed, 1);
}

QTEST_MAIN(tst_SubmitGuard)
#include "tst_SubmitGuard.moc"
