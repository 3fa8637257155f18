#include "SafetyScreenHost.h"

#include "support/KitGestures.h"

#include "app/view/ForgetPwdTextField.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/UserButton.h"
#include "platform/ui/TableView.h"
#include "profile/view/ChangePwdController.h"
#include "profile/view/ChangeSuccessCell.h"
#include "profile/view/ChangeSuccessController.h"
#include "profile/viewmodel/ChangePwdBodyViewModel.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using SafetyScreens::Host;

namespace {
// A password that can only come from this test, to be looked for in every log line.
const QString canary = u"Canary7xQz9"_s;

// Filled by recordLogLine while it is the installed handler; changeLogsOutAndListsEachGameSystem
// clears it first.
QStringList s_logLines;
// Keeps each message with its category, empty when none is set, rather than printing it, so the
// canary can be searched for in both.
void recordLogLine(QtMsgType, const QMessageLogContext &context, const QString &message) {
    s_logLines << message + u' ' + QString::fromUtf8(context.category ? context.category : "");
}
} // namespace

class tst_ChangePwdController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void buttonNeedsAllThreeFields_data();
    void buttonNeedsAllThreeFields();
    void mismatchSendsNothing();
    void changeLogsOutAndListsEachGameSystem();
    void wrongOldPasswordKeepsTheLogin();
    void changeWithoutTheListStillLogsOut();
    void placedAsDrawn();
    void everyControlIsReachable();

private:
    ChangePwdController *openForm(Host &host);
    static void fill(ChangePwdController *form, const QString &old, const QString &fresh,
                     const QString &again);

    ScreenHost m_host;
};

void tst_ChangePwdController::initTestCase() {
    // Loads the bundled error texts before the host starts, so toasts can show them.
    QVERIFY(SafetyScreens::start(m_host));
}

void tst_ChangePwdController::init() {
    QVERIFY(m_host.reset());
    // Each test starts logged in with the demo password, because a successful change in an earlier
    // test logs the member out.
    QVERIFY(!m_host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword).isEmpty());
}

ChangePwdController *tst_ChangePwdController::openForm(Host &host) {
    auto *form = new ChangePwdController();
    form->setTitle(u"修改密码"_s);
    // Host::push also loads the view, so the fields exist once this returns.
    return host.push(form);
}

void tst_ChangePwdController::fill(ChangePwdController *form, const QString &old, const QString &fresh,
                                   const QString &again) {
    const std::pair<QLineEdit *, QString> entries[] = {
        {form->oldTextField(), old}, {form->newTextField(), fresh}, {form->confirmTextField(), again}};
    for (const auto &[field, text] : entries) {
        // Clearing first lets a field be refilled; typing then sends key events as a person's
        // keystrokes would.
        field->clear();
        QTest::keyClicks(field, text);
    }
}

void tst_ChangePwdController::buttonNeedsAllThreeFields_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("again");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all empty") << QString() << QString() << QString() << false;
    QTest::newRow("old missing") << QString() << u"abc123"_s << u"abc123"_s << false;
    QTest::newRow("new missing") << u"demo1234"_s << QString() << u"abc123"_s << false;
    QTest::newRow("confirmation missing") << u"demo1234"_s << u"abc123"_s << QString() << false;
    // No other rule before sending: short, digits only, even different entries enable the button.
    QTest::newRow("one character each") << u"a"_s << u"b"_s << u"c"_s << true;
    QTest::newRow("all filled") << u"demo1234"_s << u"abc123"_s << u"abc123"_s << true;
}

void tst_ChangePwdController::buttonNeedsAllThreeFields() {
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, again);
    QFETCH(bool, enabled);
    Host host(m_host);
    ChangePwdController *form = openForm(host);
    // The button starts disabled.
    QVERIFY(!form->nextBtn()->isEnabled());
    fill(form, old, fresh, again);
    QCOMPARE(form->nextBtn()->isEnabled(), enabled);
    for (QLineEdit *field : {form->oldTextField(), form->newTextField(), form->confirmTextField()})
        QCOMPARE(field->echoMode(), QLineEdit::Password);
    if (enabled) {
        // Clearing any field disables it again.
        QTest::keyClick(form->newTextField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->newTextField(), Qt::Key_Backspace);
        QVERIFY(!form->nextBtn()->isEnabled());
    }
}

void tst_ChangePwdController::mismatchSendsNothing() {
    Host host(m_host);
    ChangePwdController *form = openForm(host);
    fill(form, DemoPlatform::demoPassword, u"abc12345"_s, u"abc12354"_s);
    QTest::mouseClick(form->nextBtn(), Qt::LeftButton);
    // Toasts read as "text|image".
    QVERIFY(host.toasts().contains(u"两次输入的新密码不一致|ProgressFailure"_s));
    QVERIFY(host.waitOverlays().isEmpty());
    QTest::qWait(200); // a request sent by mistake would be logged by now
    QVERIFY(m_host.demo.requestsTo(u"updatePlayerPassword"_s).isEmpty());
    // Still logged in.
    QVERIFY(UserAccount::load());
    QCOMPARE(form->confirmTextField()->text(), u"abc12354"_s);
}

void tst_ChangePwdController::changeLogsOutAndListsEachGameSystem() {
    s_logLines.clear();
    // The handler is installed before the form opens, so every line logged during the change is
    // recorded, up to the Host's destruction at the end of the block.
    const QtMessageHandler previous = qInstallMessageHandler(recordLogLine);
    {
        Host host(m_host);
        ChangePwdController *form = openForm(host);
        fill(form, DemoPlatform::demoPassword, canary, canary);
        QTest::mouseClick(form->nextBtn(), Qt::LeftButton);
        // The wait overlay is up at once after the click.
        QCOMPARE(host.waitOverlays(), QStringList{u"重置密码中..."_s});
        ChangeSuccessController *result = nullptr;
        QTRY_VERIFY((result = qobject_cast<ChangeSuccessController *>(form->presentedViewController())));
        QVERIFY(host.waitOverlays().isEmpty());
        QVERIFY(!UserAccount::load());
        for (QLineEdit *field : {form->oldTextField(), form->newTextField(), form->confirmTextField()})
            QVERIFY(field->text().isEmpty());
        // The view model's request parameters, which carried the passwords, are emptied.
        QVERIFY(form->bodyViewModel().parameters.isEmpty());
        // The request as the platform took it, and the new password works there.
        const QJsonObject sent =
            m_host.demo.lastRequest(u"updatePlayerPassword"_s).value(u"fields").toObject();
        // The demo platform records the passwords masked; the login that follows shows the canary
        // was stored.
        QCOMPARE(sent.value(u"password").toString(), u"***"_s);
        QCOMPARE(sent.value(u"password_old").toString(), u"***"_s);
        QVERIFY(!m_host.demo.login(DemoPlatform::demoUser, canary).isEmpty());

        QCOMPARE(result->tipsLbl()->text(), u"密码修改成功"_s);
        kit::TableView *table = result->tableView();
        // More than one system, so the order check below means something.
        QVERIFY(table->numberOfRows(0) > 1);
        QCOMPARE(table->numberOfRows(0), result->items.size());
        QStringList shown;
        for (int i = 0; i < table->numberOfRows(0); ++i) {
            table->scrollToRow(kit::IndexPath::forRow(i, 0), kit::TableView::ScrollPosition::None, false);
            auto *cell = static_cast<ChangeSuccessCell *>(table->cellForRow(kit::IndexPath::forRow(i, 0)));
            QVERIFY(cell);
            shown << cell->titleLbl()->text() + u' ' + cell->statusLbl()->text();
            // A system that took the change gets the selected image, and any other gets the normal
            // one.
            QCOMPARE(cell->statusImageName(), result->items.at(i).success ? u"MineSafeSetVerifiedSelect"_s
                                                                          : u"MineSafeSetVerifiedNormal"_s);
        }
        // One system refuses on the demo platform; the rows keep the reply's order.
        QVERIFY(shown.contains(u"SABA 修改失败"_s));
        // section(' ', 1) is the text after the first space, here the status.
        QCOMPARE(shown.first().section(u' ', 1), u"修改成功"_s);
        QCOMPARE(shown.size(), result->items.size());
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(shown.at(i).section(u' ', 0, 0), result->items.at(i).systemCode);

        QTest::mouseClick(result->confirmBtn(), Qt::LeftButton);
        // Confirm takes the stack back to the root alone.
        QTRY_COMPARE(host.navigation()->viewControllers().size(), 1);
        QCOMPARE(host.top(), host.root);
        QVERIFY(!UserAccount::load());
    }
    qInstallMessageHandler(previous);
    // No recorded line, whether message or category, may contain the new password.
    for (const QString &line : std::as_const(s_logLines))
        QVERIFY2(!line.contains(canary), qPrintable(line));
}

void tst_ChangePwdController::wrongOldPasswordKeepsTheLogin() {
    Host host(m_host);
    ChangePwdController *form = openForm(host);
    fill(form, u"wrong999"_s, u"abc12345"_s, u"abc12345"_s);
    QTest::mouseClick(form->nextBtn(), Qt::LeftButton);
    QTRY_VERIFY(host.toasts().contains(u"原密码错误|ProgressFailure"_s));
    QTRY_VERIFY(host.waitOverlays().isEmpty());
    QVERIFY(!form->presentedViewController());
    QVERIFY(UserAccount::load());
    QCOMPARE(form->oldTextField()->text(), u"wrong999"_s);
    QCOMPARE(host.top(), form);
}

void tst_ChangePwdController::changeWithoutTheListStillLogsOut() {
    // The demo platform's reply to the change leaves out the per-system results.
    QVERIFY(m_host.demo.omitPasswordResults());
    Host host(m_host);
    ChangePwdController *form = openForm(host);
    fill(form, DemoPlatform::demoPassword, u"abc12345"_s, u"abc12345"_s);
    QTest::mouseClick(form->nextBtn(), Qt::LeftButton);
    ChangeSuccessController *result = nullptr;
    QTRY_VERIFY((result = qobject_cast<ChangeSuccessController *>(form->presentedViewController())));
    QVERIFY(!UserAccount::load());
    // There are no rows, yet the member is logged out and confirm still leads back.
    QCOMPARE(result->tableView()->numberOfRows(0), 0);
    KitGestures::press(result->confirmBtn());
    QTRY_COMPARE(host.top(), host.root);
}

void tst_ChangePwdController::placedAsDrawn() {
    Host host(m_host);
    ChangePwdController *form = openForm(host);
    const QRect card = form->container()->geometry();
    QCOMPARE(card.left(), 15);
    // right() is the last pixel inside the card, hence the −1: the card keeps 15 on both sides.
    QCOMPARE(form->view()->width() - card.right() - 1, 15);
    QCOMPARE(card.top(), 10);
    // The card holds three 55-high fields, at 0–54, 55–109 and 110–164.
    QCOMPARE(card.height(), 165);
    QCOMPARE(form->oldTextField()->geometry(), QRect(0, 0, card.width(), 55));
    QCOMPARE(form->newTextField()->geometry().top(), 55);
    QCOMPARE(form->confirmTextField()->geometry().bottom(), 164);
    const QRect button = form->nextBtn()->geometry();
    QCOMPARE(button.size(), QSize(247, 44));
    // The button starts 20 below the card's last pixel.
    QCOMPARE(button.top(), card.bottom() + 1 + 20);
    QCOMPARE(button.center().x(), form->view()->rect().center().x());

    auto *result = new ChangeSuccessController();
    // The result is presented without animation, so its geometry can be read as soon as it shows.
    form->present(result, false);
    QTRY_VERIFY(result->view()->isVisible());
    // The result's card keeps the status bar's height free above and below.
    QCOMPARE(result->container()->geometry().top(), int(statusBarHeight()));
    QCOMPARE(result->view()->height() - result->container()->geometry().bottom() - 1, int(statusBarHeight()));
    QCOMPARE(result->tableView()->height(), 360);
    // The result screen dims what lies under it at 0.3.
    QCOMPARE(result->view()->palette().color(QPalette::Window), Theme::dimming(0.3));
}

void tst_ChangePwdController::everyControlIsReachable() {
    Host host(m_host);
    ChangePwdController *form = openForm(host);
    // On failure, the names and classes of the unreachable controls are printed.
    QVERIFY2(SafetyScreens::unreachableControls(form->view()).isEmpty(),
             qPrintable(SafetyScreens::unreachableControls(form->view()).join(u", "_s)));
    fill(form, DemoPlatform::demoPassword, u"abc12345"_s, u"abc12345"_s);
    KitGestures::press(form->nextBtn());
    ChangeSuccessController *result = nullptr;
    QTRY_VERIFY((result = qobject_cast<ChangeSuccessController *>(form->presentedViewController())));
    QVERIFY2(SafetyScreens::unreachableControls(result->view()).isEmpty(),
             qPrintable(SafetyScreens::unreachableControls(result->view()).join(u", "_s)));
    QCOMPARE(QAccessible::queryAccessibleInterface(result->confirmBtn())->text(QAccessible::Name), u"确认"_s);
}

QTEST_MAIN(tst_ChangePwdController)
#include "tst_ChangePwdController.moc"
