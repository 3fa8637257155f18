#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/network/NetworkRequestable.h"
#include "app/view/ScreenActions.h"
#include "app/view/SubmitGuard.h"
#include "app/view/SubmitHint.h"
#include "app/view/form/AmountField.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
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

// The enabled states a button went through.
class EnabledWatch : public QObject {
public:
    explicit EnabledWatch(QWidget *watched) : m_watched(watched) { watched->installEventFilter(this); }
    QList<bool> states;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_watched && event->type() == QEvent::EnabledChange)
            states << m_watched->isEnabled();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_watched;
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
    void settledSubmitNeverShowsReady();
    void settledGuardComesBackByItsRule_data();
    void settledGuardComesBackByItsRule();
    void failedReloadIsOfferedAgain();
    void retryByKeysLeavesTheFocusOnItsLine();
    void secondCountsOnlyWhileSeen();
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

// The completion settles the guard before the press ends: the button goes from sending to settled without
// showing ready in between, where a screen reader would read it as ready.
void tst_SubmitGuard::settledSubmitNeverShowsReady() {
    QWidget window;
    auto *button = new QPushButton(u"提交"_s, &window);
    auto model = std::make_shared<RulesViewModel>();
    SubmitGuard *guard = nullptr;
    guard = SubmitGuard::attach(button, [&](SubmitGuard::Hold hold) {
        ScreenActions::runQuietly(
            button, *model,
            [&guard](const RequestOutcome &outcome) {
                guard->settle(outcome, SubmitGuard::Until::FormChange, u"修改后可再次提交"_s);
            },
            hold);
    });
    guard->showOn();
    window.show();
    EnabledWatch watch(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(guard->phase(), SubmitGuard::Phase::Spent, 20000);
    QCOMPARE(watch.states, QList<bool>{false});
    QCOMPARE(button->accessibleDescription(), u"已提交成功，修改后可再次提交"_s);
    QVERIFY(!guard->press());
}

Q_DECLARE_METATYPE(SubmitGuard::Until)
Q_DECLARE_METATYPE(SubmitGuard::Phase)

namespace {
// A screen's reload as the guard meets it: each load leaves as ScreenActions sends one, and the test plays
// its end.
struct PlayedReload {
    RulesViewModel model;
    QList<RequestCompletion> out;
    int sent = 0;

    // A load of the reload's data leaving, from the guard's reload or from the screen itself.
    void leave() {
        ++sent;
        out << SubmitGuard::joinReload(&model);
    }
    void answer(bool shown) {
        answerWith(
            shown ? RequestOutcome::succeeded(false)
                  : RequestOutcome::failed(u"无法连接服务器"_s, RequestOutcome::FailureSource::Transport));
    }
    // The newest load still out ends first; the oldest's answer then arrives overtaken.
    void answerNewestThenOldest(bool newestShown) {
        const RequestCompletion newest = out.takeLast();
        if (newest)
            newest(newestShown ? RequestOutcome::succeeded(false)
                               : RequestOutcome::failed(u"无法连接服务器"_s,
                                                        RequestOutcome::FailureSource::Transport));
        answerWith(RequestOutcome::superseded(newestShown));
    }
    void answerWith(const RequestOutcome &outcome) {
        const RequestCompletion counted = out.takeFirst();
        if (counted)
            counted(outcome);
    }
};
} // namespace

// After each outcome, the steps the screen and the member take and the phase each leaves: "reloaded" /
// "failed" the oldest load still out answers, "overtaken" the newest answers and then the oldest, whose
// answer came after the newer one ("overtaken by a failure": the newest fails), "own" the screen loads the
// same data by itself, "again" the member asks for the reload again, "change" an edit of the form, "wait" the
// second after the reload.
void tst_SubmitGuard::settledGuardComesBackByItsRule_data() {
    using Phase = SubmitGuard::Phase;
    using Until = SubmitGuard::Until;
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<Until>("until");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<Phase>>("phases");
    QTest::newRow("refused: ready at once")
        << u"refused"_s << Until::ReloadAndFormChange << QStringList{} << QList<Phase>{};
    QTest::newRow("silent: ready at once")
        << u"silent"_s << Until::FormChange << QStringList{} << QList<Phase>{};
    QTest::newRow("success, form: a change before the reload shows does not count")
        << u"success"_s << Until::ReloadAndFormChange
        << QStringList{u"change"_s, u"reloaded"_s, u"wait"_s, u"change"_s}
        << QList<Phase>{Phase::Reloading, Phase::Shown, Phase::Spent, Phase::Ready};
    QTest::newRow("unknown, form: a change while the reload shows counts once a second has passed")
        << u"unknown"_s << Until::ReloadAndFormChange << QStringList{u"reloaded"_s, u"change"_s, u"wait"_s}
        << QList<Phase>{Phase::Shown, Phase::Shown, Phase::Ready};
    QTest::newRow("unusable success, form")
        << u"unusable"_s << Until::ReloadAndFormChange
        << QStringList{u"change"_s, u"reloaded"_s, u"wait"_s, u"change"_s}
        << QList<Phase>{Phase::Reloading, Phase::Shown, Phase::Spent, Phase::Ready};
    QTest::newRow("unknown, form: a failed reload waits for one that shows")
        << u"unknown"_s << Until::ReloadAndFormChange
        << QStringList{u"failed"_s, u"change"_s, u"again"_s, u"reloaded"_s, u"wait"_s, u"change"_s}
        << QList<Phase>{Phase::ReloadFailed, Phase::ReloadFailed, Phase::Reloading,
                        Phase::Shown,        Phase::Spent,        Phase::Ready};
    QTest::newRow("unknown, form: a result still unknown is looked at again")
        << u"unknown"_s << Until::ReloadAndFormChange
        << QStringList{u"reloaded"_s, u"wait"_s, u"again"_s, u"reloaded"_s, u"wait"_s, u"change"_s}
        << QList<Phase>{Phase::Shown, Phase::Spent, Phase::Reloading,
                        Phase::Shown, Phase::Spent, Phase::Ready};
    QTest::newRow("success, no form: the reload shown for a second is enough")
        << u"success"_s << Until::Reload << QStringList{u"change"_s, u"reloaded"_s, u"wait"_s}
        << QList<Phase>{Phase::Reloading, Phase::Shown, Phase::Ready};
    QTest::newRow("unknown, no form: a failed reload is asked again")
        << u"unknown"_s << Until::Reload << QStringList{u"failed"_s, u"again"_s, u"reloaded"_s, u"wait"_s}
        << QList<Phase>{Phase::ReloadFailed, Phase::Reloading, Phase::Shown, Phase::Ready};
    QTest::newRow("the screen's own load of the same data counts with the reload")
        << u"success"_s << Until::Reload << QStringList{u"own"_s, u"reloaded"_s, u"reloaded"_s, u"wait"_s}
        << QList<Phase>{Phase::Reloading, Phase::Reloading, Phase::Shown, Phase::Ready};
    QTest::newRow("the reload's answer overtaken by the screen's own newer load shows the newer one")
        << u"success"_s << Until::Reload << QStringList{u"own"_s, u"overtaken"_s, u"wait"_s}
        << QList<Phase>{Phase::Reloading, Phase::Shown, Phase::Ready};
    QTest::newRow("the reload's answer overtaken by the screen's own newer load that failed shows nothing")
        << u"success"_s << Until::Reload
        << QStringList{u"own"_s, u"overtaken by a failure"_s, u"again"_s, u"reloaded"_s, u"wait"_s}
        << QList<Phase>{Phase::Reloading, Phase::ReloadFailed, Phase::Reloading, Phase::Shown, Phase::Ready};
    QTest::newRow("after a failed reload, the screen's own load sends the reload again with it")
        << u"unknown"_s << Until::Reload
        << QStringList{u"failed"_s, u"own"_s, u"reloaded"_s, u"reloaded"_s, u"wait"_s}
        << QList<Phase>{Phase::ReloadFailed, Phase::Reloading, Phase::Reloading, Phase::Shown, Phase::Ready};
    QTest::newRow("success, change alone")
        << u"success"_s << Until::FormChange << QStringList{u"change"_s} << QList<Phase>{Phase::Ready};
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
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    PlayedReload reload;
    SubmitGuard guard([](SubmitGuard::Hold) {});
    guard.setReload(nullptr, [&reload] { reload.leave(); });
    // A load of the same data before the submit belongs to no reload.
    reload.leave();
    QVERIFY(!reload.out.takeFirst());
    guard.settle(outcomeNamed(outcome), until);
    QCOMPARE(guard.isBusy(), !steps.isEmpty());
    QCOMPARE(reload.sent, 1 + (guard.phase() == SubmitGuard::Phase::Reloading ? 1 : 0));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps.at(i);
        if (step == u"reloaded" || step == u"failed")
            reload.answer(step == u"reloaded");
        else if (step.startsWith(u"overtaken"))
            reload.answerNewestThenOldest(step == u"overtaken");
        else if (step == u"own")
            reload.leave();
        else if (step == u"again")
            QVERIFY(guard.reloadAgain());
        else if (step == u"wait")
            QTRY_VERIFY(guard.phase() != SubmitGuard::Phase::Shown);
        else
            guard.formChanged();
        QVERIFY2(guard.phase() == phases.at(i), qPrintable(step));
        if (guard.phase() != SubmitGuard::Phase::Ready)
            QVERIFY2(!guard.press(), qPrintable(step));
    }
    QCOMPARE(guard.phase(), SubmitGuard::Phase::Ready);
    QVERIFY(!guard.reloadAgain());
    QVERIFY(guard.press());
}

namespace {
// A screen with a submit, its hint, and a reload the test plays, on the host's stack.
struct ReloadingScreen {
    kit::ViewController *screen = new kit::ViewController;
    QPushButton *button = new QPushButton(u"提交"_s, screen->view());
    SubmitHint *hint = SubmitGuard::makeHint(screen->view());
    SubmitGuard *guard = SubmitGuard::attach(button, [](SubmitGuard::Hold) {});
    PlayedReload reload;

    ReloadingScreen() {
        hint->setGeometry(0, 50, 300, 40);
        guard->setReload(screen, [this] { reload.leave(); });
        guard->showOn(hint);
    }
    void submitLost() {
        QVERIFY(guard->press());
        guard->settle(RequestOutcome::resultUnknown(u"网络异常"_s), SubmitGuard::Until::ReloadAndFormChange);
    }
};
} // namespace

// 重新刷新 hides itself while its reload runs: the focus stays on the hint's line, not on the next control,
// and comes to no harm there; it goes back to 重新刷新 when the reload fails again, and to the submit when
// the line clears.
void tst_SubmitGuard::retryByKeysLeavesTheFocusOnItsLine() {
    ReloadingScreen form;
    auto *next = new QPushButton(u"返回"_s, form.screen->view());
    next->setGeometry(0, 100, 100, 30);
    m_host.show(form.screen);
    form.submitLost();
    form.reload.answer(false);
    QPushButton *retry = form.hint->retryButton();
    QVERIFY(retry->isVisible());
    retry->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(retry->window()));
    retry->setFocus(Qt::TabFocusReason);
    QVERIFY(retry->hasFocus());
    QTest::keyClick(retry, Qt::Key_Space);
    QCOMPARE(form.reload.sent, 2);
    QVERIFY(!retry->isVisible());
    QCOMPARE(QApplication::focusWidget(), form.hint->label());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(form.reload.sent, 2);
    QCOMPARE(QApplication::focusWidget(), form.hint->label());
    // Failed again: the focus is on the 重新刷新 that came back, and a second Space asks again.
    form.reload.answer(false);
    QVERIFY(retry->isVisible());
    QCOMPARE(QApplication::focusWidget(), retry);
    QTest::keyClick(retry, Qt::Key_Space);
    QCOMPARE(form.reload.sent, 3);
    QCOMPARE(QApplication::focusWidget(), form.hint->label());
    form.reload.answer(true);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Shown);
    // The result is still unknown: 重新刷新 is offered again, and takes the focus back.
    QTRY_COMPARE(form.guard->phase(), SubmitGuard::Phase::Spent);
    QCOMPARE(QApplication::focusWidget(), retry);
    // The line clears once the form changed: the focus goes to the submit it spoke for, never an empty label.
    form.guard->formChanged();
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Ready);
    QVERIFY(form.hint->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form.button);
}

// After a reload that failed, the hint offers it again, and the guard asks for it when its screen shows again
// and when the app becomes active again; what the hint says comes true.
void tst_SubmitGuard::failedReloadIsOfferedAgain() {
    ReloadingScreen form;
    m_host.show(form.screen);
    form.submitLost();
    QCOMPARE(form.reload.sent, 1);
    QVERIFY(!form.hint->retryButton()->isVisible());
    form.reload.answer(false);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::ReloadFailed);
    QVERIFY(form.hint->retryButton()->isVisible());
    QVERIFY(form.hint->text().contains(form.hint->retryButton()->text()));
    QCOMPARE(form.button->accessibleDescription(), form.hint->text());
    QTest::mouseClick(form.hint->retryButton(), Qt::LeftButton);
    QCOMPARE(form.reload.sent, 2);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Reloading);
    QVERIFY(!form.hint->retryButton()->isVisible());

    form.reload.answer(false);
    m_host.push(new kit::ViewController);
    QCOMPARE(form.reload.sent, 2);
    m_host.navigation()->popViewControllerAnimated(false);
    QCOMPARE(form.reload.sent, 3);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Reloading);

    form.reload.answer(false);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    QCOMPARE(form.reload.sent, 3);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    QCOMPARE(form.reload.sent, 4);
    form.reload.answer(true);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Shown);
    // Once a reload has shown, coming back asks nothing more.
    m_host.push(new kit::ViewController);
    m_host.navigation()->popViewControllerAnimated(false);
    QCOMPARE(form.reload.sent, 4);
}

// The second after a reload counts only while the member sees the screen in an active app, and the hint
// tells what a change made in it waits for.
void tst_SubmitGuard::secondCountsOnlyWhileSeen() {
    ReloadingScreen form;
    m_host.show(form.screen);
    form.submitLost();
    m_host.push(new kit::ViewController);
    form.reload.answer(true);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Shown);
    QTest::qWait(SubmitGuard::shownMs + 300);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Shown);
    m_host.navigation()->popViewControllerAnimated(false);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    QTest::qWait(SubmitGuard::shownMs + 300);
    QCOMPARE(form.guard->phase(), SubmitGuard::Phase::Shown);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    form.guard->formChanged();
    QCOMPARE(form.hint->text(), u"正在核对提交结果，请稍候"_s);
    QTRY_COMPARE(form.guard->phase(), SubmitGuard::Phase::Ready);
    QVERIFY(form.button->isEnabled());
}

// The button and its hint draw the guard: the amount first (the field says it), then the screen's rule, then
// what the last submit left.
void tst_SubmitGuard::shownGuardSaysWhyItsButtonIsOff() {
    QWidget window;
    auto *field = new AmountField(u"金额"_s, {}, &window);
    auto *button = new QPushButton(u"提交"_s, &window);
    SubmitHint *hint = SubmitGuard::makeHint(&window);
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
