/*
 * Drives the password recovery screens against the demo platform that ScreenHost starts. The
 * login's forget button presents a chooser; the chooser's SMS or mail button pushes step one; step
 * one sends a code and pushes step two; step two resets the password and unwinds to the tab's
 * root. RecoveryHost sets up the stack, with or without the tab bar, and each test checks the
 * platform's last request, the overlay texts and the navigation stack. ScreenHost starts once per
 * run and is reset before every test.
 */
#include "support/screen/ScreenHost.h"

#include "app/view/ForgetPwdTextField.h"
#include "app/view/NavigationController.h"
#include "app/view/UserButton.h"
#include "member/view/ForgetPwdResetController.h"
#include "member/view/ForgetPwdSelectController.h"
#include "member/view/ForgetPwdVerCodeController.h"
#include "member/view/LoginController.h"
#include "shell/TabBarController.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Upper bound, in milliseconds, for a platform round trip; mineTab is the tab index handed to
// showTabs.
constexpr int replyWait = 20000;
constexpr int mineTab = 4;

// The login screen pushed on the member centre's tab of the app's tab bar, or on a plain root of a lone
// stack.
struct RecoveryHost {
    ScreenHost &screens;
    TabBarController *tabs = nullptr;
    NavigationController *navigation = nullptr;
    kit::ViewController *root = nullptr;
    QPointer<LoginController> login;

    // Without the tab bar a plain controller becomes the root of a lone stack, and tabs stays
    // null.
    explicit RecoveryHost(ScreenHost &screenHost, bool withTabBar = true) : screens(screenHost) {
        if (withTabBar)
            tabs = screens.showTabs(mineTab);
        else
            screens.show(new kit::ViewController());
        navigation = screens.navigation();
        // Read before the login is pushed, so root is the stack's bottom, which the tests expect
        // to see again after a reset.
        root = navigation->topViewController();
        login = screens.push(new LoginController());
    }

    kit::ViewController *top() const { return navigation->topViewController(); }
    template <typename Screen> Screen *topAs() const { return qobject_cast<Screen *>(top()); }

    ForgetPwdSelectController *openChooser() {
        QTest::mouseClick(login->forgetBtn(), Qt::LeftButton);
        // The chooser is presented over the login, not pushed, so it is found through
        // presentedViewController; a null result means nothing was presented.
        return qobject_cast<ForgetPwdSelectController *>(login->presentedViewController());
    }

    // Step 1 of a route, pushed as the chooser pushes it.
    ForgetPwdVerCodeController *pushStepOne(bool isSms) {
        auto *step = new ForgetPwdVerCodeController();
        step->isSms = isSms;
        // Pushed without animation so the stack holds the step as soon as this returns.
        navigation->pushViewController(step, false);
        return step;
    }

    // Select-all then Backspace clears the field so the typed text replaces what was there.
    static void type(QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    QStringList overlayTexts() const { return screens.overlayTexts(); }
};

// Returns an empty list when the request has no fields object.
QStringList fieldNames(const QJsonObject &request) {
    return request.value(u"fields").toObject().keys();
}
} // namespace

class tst_ForgetPwdControllers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void resetByEitherRoute_data();
    void resetByEitherRoute();
    void buttonsNeedEveryFieldFilled_data();
    void buttonsNeedEveryFieldFilled();
    void stepTwoTakesTheNameHeldWhenTheAnswerComes();
    void refusedResetKeepsStepTwo();
    void closingTheChooserLeavesTheLogin();
    void methodButtonPushesOnTheSelectedTab_data();
    void methodButtonPushesOnTheSelectedTab();
    void chooserWithoutTabBarOnlyCloses();
    void everyControlIsNamedAndActs();

private:
    ScreenHost m_host;
    // Declared after m_host, so it binds to a fully built host.
    DemoPlatform &m_demo = m_host.demo;
};

void tst_ForgetPwdControllers::initTestCase() {
    // Starting is done once for all tests; init resets the platform and screens between tests.
    QVERIFY(m_host.start());
}

void tst_ForgetPwdControllers::init() {
    QVERIFY(m_host.reset());
}

void tst_ForgetPwdControllers::resetByEitherRoute_data() {
    QTest::addColumn<bool>("isSms");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sendEndpoint");
    QTest::addColumn<QString>("resetEndpoint");
    // The routes differ in the step one placeholder, the key the target travels under and the two
    // endpoints called.
    QTest::newRow("sms") << true << u"请输入手机号"_s << u"13800138000"_s << u"mobile_number"_s
                         << u"passwordRecovSmsSend"_s << u"passwordRecovSmsRecv"_s;
    QTest::newRow("mail") << false << u"请输入邮箱"_s << u"demo@example.com"_s << u"email"_s
                          << u"passwordRecovMailSend"_s << u"passwordRecovMailRecv"_s;
}

// Both steps against the platform, then the new password logs in and the old one no longer does.
void tst_ForgetPwdControllers::resetByEitherRoute() {
    QFETCH(bool, isSms);
    QFETCH(QString, placeholder);
    QFETCH(QString, target);
    QFETCH(QString, key);
    QFETCH(QString, sendEndpoint);
    QFETCH(QString, resetEndpoint);
    RecoveryHost host(m_host);
    ForgetPwdVerCodeController *stepOne = host.pushStepOne(isSms);
    QCOMPARE(stepOne->title(), u"忘记密码"_s);
    QCOMPARE(stepOne->acceptTextField()->placeholder(), placeholder);
    RecoveryHost::type(stepOne->userNameTextField(), DemoPlatform::demoUser);
    RecoveryHost::type(stepOne->acceptTextField(), target);
    QTest::mouseClick(stepOne->nextBtn(), Qt::LeftButton);
    // Step two being on top shows the send request was answered with success.
    QTRY_VERIFY_WITH_TIMEOUT(host.topAs<ForgetPwdResetController>(), replyWait);
    // The send request must carry both the target under the route's key and the user name typed in
    // step one.
    const QJsonObject sent = m_demo.lastRequest(sendEndpoint);
    QCOMPARE(sent.value(u"fields").toObject().value(key).toString(), target);
    QCOMPARE(sent.value(u"fields").toObject().value(u"username").toString(), DemoPlatform::demoUser);
    QVERIFY(host.overlayTexts().contains(u"验证码已发送"_s));

    ForgetPwdResetController *stepTwo = host.topAs<ForgetPwdResetController>();
    QCOMPARE(stepTwo->userNameLbl()->text(), DemoPlatform::demoUser);
    QCOMPARE(stepTwo->isSms, isSms);
    RecoveryHost::type(stepTwo->verCodeTextField(), DemoPlatform::demoCode);
    RecoveryHost::type(stepTwo->pwdTextField(), u"fresh2026"_s);
    RecoveryHost::type(stepTwo->confirmTextField(), u"fresh2026"_s);
    QCOMPARE(stepTwo->pwdTextField()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(stepTwo->resetBtn(), Qt::LeftButton);
    // Step 2, step 1 and the login screen all go: the tab shows its root.
    QTRY_COMPARE_WITH_TIMEOUT(host.top(), host.root, replyWait);
    // Only the root remains on the tab's stack.
    QCOMPARE(host.navigation->viewControllers().size(), 1);
    QVERIFY(host.overlayTexts().contains(u"密码已重置，请重新登录"_s));
    QStringList keys = fieldNames(m_demo.lastRequest(resetEndpoint));
    // Only the presence of each key is checked, not its value.
    for (const QString &expected : {u"username"_s, u"verify_code"_s, u"password"_s, u"password_conf"_s})
        QVERIFY2(keys.contains(expected), qPrintable(expected));
    // The demo platform's login gives a non-empty result on success and an empty one on refusal.
    QVERIFY(!m_demo.login(DemoPlatform::demoUser, u"fresh2026"_s).isEmpty());
    QVERIFY(m_demo.login(DemoPlatform::demoUser, DemoPlatform::demoPassword).isEmpty());
}

void tst_ForgetPwdControllers::buttonsNeedEveryFieldFilled_data() {
    QTest::addColumn<bool>("stepTwo");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("step 1 filled") << false << QStringList{u"demo"_s, u"1"_s} << true;
    // Spaces count as filled: the button looks only for non-empty text, without trimming.
    QTest::newRow("step 1 spaces count") << false << QStringList{u"  "_s, u" "_s} << true;
    QTest::newRow("step 1 one empty") << false << QStringList{u"demo"_s, QString()} << false;
    QTest::newRow("step 2 filled") << true << QStringList{u"1"_s, u"a"_s, u"b"_s} << true;
    QTest::newRow("step 2 spaces count") << true << QStringList{u" "_s, u" "_s, u" "_s} << true;
    QTest::newRow("step 2 one empty") << true << QStringList{u"1"_s, QString(), u"b"_s} << false;
}

void tst_ForgetPwdControllers::buttonsNeedEveryFieldFilled() {
    QFETCH(bool, stepTwo);
    QFETCH(QStringList, texts);
    QFETCH(bool, enabled);
    RecoveryHost host(m_host);
    // The cast gives both branches the common ForgetPwdFormController type, whose fields() and
    // submitBtn() the rest of the test uses.
    ForgetPwdFormController *form =
        stepTwo ? static_cast<ForgetPwdFormController *>(new ForgetPwdResetController())
                : new ForgetPwdVerCodeController();
    host.navigation->pushViewController(form, false);
    // Freshly pushed with empty fields, the button starts disabled.
    QVERIFY(!form->submitBtn()->isEnabled());
    // fields() order: user name then target for step one; code, new password, confirmation for
    // step two.
    for (int i = 0; i < texts.size(); ++i)
        RecoveryHost::type(form->fields().at(i), texts.at(i));
    QCOMPARE(form->submitBtn()->isEnabled(), enabled);
}

void tst_ForgetPwdControllers::stepTwoTakesTheNameHeldWhenTheAnswerComes() {
    RecoveryHost host(m_host);
    ForgetPwdVerCodeController *stepOne = host.pushStepOne(true);
    RecoveryHost::type(stepOne->userNameTextField(), DemoPlatform::demoUser);
    RecoveryHost::type(stepOne->acceptTextField(), u"13800138000"_s);
    // Slows the send endpoint's answer so the name can still be edited while the request is out.
    QVERIFY(m_demo.setFault(u"passwordRecovSmsSend"_s, u"slow"_s, 1, 1000));
    QTest::mouseClick(stepOne->nextBtn(), Qt::LeftButton);
    // No overlay in the recovery steps: the member may go on typing while the code is sent.
    QTest::keyClicks(stepOne->userNameTextField(), u"x"_s);
    QTRY_VERIFY_WITH_TIMEOUT(host.topAs<ForgetPwdResetController>(), replyWait);
    // Step two takes the field's text at the time of the answer, the demo user with the extra x,
    // while the request itself carried the name as it was on the click.
    QCOMPARE(host.topAs<ForgetPwdResetController>()->userName(), u"demox"_s);
    QCOMPARE(m_demo.lastRequest(u"passwordRecovSmsSend"_s)
                 .value(u"fields")
                 .toObject()
                 .value(u"username")
                 .toString(),
             DemoPlatform::demoUser);
}

void tst_ForgetPwdControllers::refusedResetKeepsStepTwo() {
    RecoveryHost host(m_host);
    auto *stepTwo = new ForgetPwdResetController();
    stepTwo->setUserName(DemoPlatform::demoUser);
    stepTwo->isSms = true;
    host.navigation->pushViewController(stepTwo, false);
    RecoveryHost::type(stepTwo->verCodeTextField(), u"000000"_s);
    RecoveryHost::type(stepTwo->pwdTextField(), u"fresh2026"_s);
    RecoveryHost::type(stepTwo->confirmTextField(), u"other2026"_s); // sent all the same: the platform judges
    QTest::mouseClick(stepTwo->resetBtn(), Qt::LeftButton);
    // A wrong code makes the platform refuse with a toast instead of unwinding.
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().contains(u"验证码错误或已过期"_s), replyWait);
    // After the refusal step two stays on top, its button works again and the typed code is kept.
    QCOMPARE(host.top(), stepTwo);
    QVERIFY(stepTwo->resetBtn()->isEnabled());
    QCOMPARE(stepTwo->verCodeTextField()->text(), u"000000"_s);
}

void tst_ForgetPwdControllers::closingTheChooserLeavesTheLogin() {
    RecoveryHost host(m_host);
    ForgetPwdSelectController *chooser = host.openChooser();
    QVERIFY(chooser);
    QCOMPARE(chooser->titleLbl()->text(), u"忘记密码?"_s);
    QPointer<ForgetPwdSelectController> watched = chooser;
    QTest::mouseClick(chooser->closeBtn(), Qt::LeftButton);
    // Waits until the chooser object is deleted, which the QPointer shows by going null.
    QTRY_VERIFY(!watched);
    QCOMPARE(host.top(), host.login.data());
    // The stack holds only the root and the login.
    QCOMPARE(host.navigation->viewControllers().size(), 2);
}

void tst_ForgetPwdControllers::methodButtonPushesOnTheSelectedTab_data() {
    QTest::addColumn<bool>("sms");
    QTest::newRow("sms") << true;
    QTest::newRow("mail") << false;
}

void tst_ForgetPwdControllers::methodButtonPushesOnTheSelectedTab() {
    QFETCH(bool, sms);
    RecoveryHost host(m_host);
    ForgetPwdSelectController *chooser = host.openChooser();
    QPointer<ForgetPwdSelectController> watched = chooser;
    QTest::mouseClick(sms ? chooser->smsBtn() : chooser->mailBtn(), Qt::LeftButton);
    QTRY_VERIFY(host.topAs<ForgetPwdVerCodeController>());
    QCOMPARE(host.topAs<ForgetPwdVerCodeController>()->isSms, sms);
    // Root, login and step one: the chooser pushed onto the stack it was presented over, then was
    // dismissed.
    QCOMPARE(host.navigation->viewControllers().size(), 3);
    QVERIFY(!host.login->presentedViewController());
    QTRY_VERIFY(!watched);
    // The other tab is untouched.
    auto *other = qobject_cast<kit::NavigationController *>(host.tabs->viewControllers().first());
    QCOMPARE(other->viewControllers().size(), 1);
}

void tst_ForgetPwdControllers::chooserWithoutTabBarOnlyCloses() {
    RecoveryHost host(m_host, false);
    ForgetPwdSelectController *chooser = host.openChooser();
    QPointer<ForgetPwdSelectController> watched = chooser;
    // With no tab bar the method button only dismisses the chooser; no step is pushed.
    QTest::mouseClick(chooser->smsBtn(), Qt::LeftButton);
    QTRY_VERIFY(!watched);
    QCOMPARE(host.top(), host.login.data());
}

// Through the accessibility tree: the chooser's buttons and the steps' fields are named, and pressing a
// button does what a tap does.
void tst_ForgetPwdControllers::everyControlIsNamedAndActs() {
    RecoveryHost host(m_host);
    ForgetPwdSelectController *chooser = host.openChooser();
    // Reads the accessible name the control reports, the text a screen reader would speak.
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(chooser->closeBtn()), u"关闭"_s);
    QCOMPARE(name(chooser->mailBtn()), u"通过邮箱找回密码"_s);
    QAccessibleInterface *sms = QAccessible::queryAccessibleInterface(chooser->smsBtn());
    QCOMPARE(sms->text(QAccessible::Name), u"通过短信找回密码"_s);
    // Pressing through the accessibility interface must push step one as a tap does.
    sms->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(host.topAs<ForgetPwdVerCodeController>());

    ForgetPwdVerCodeController *stepOne = host.topAs<ForgetPwdVerCodeController>();
    QCOMPARE(name(stepOne->userNameTextField()), u"请输入用户名"_s);
    QCOMPARE(name(stepOne->acceptTextField()), u"请输入手机号"_s);
    RecoveryHost::type(stepOne->userNameTextField(), DemoPlatform::demoUser);
    RecoveryHost::type(stepOne->acceptTextField(), u"13800138000"_s);
    QAccessibleInterface *next = QAccessible::queryAccessibleInterface(stepOne->nextBtn());
    QCOMPARE(next->text(QAccessible::Name), u"下一步"_s);
    // The press sends the code like a click, so step two follows after the platform's answer.
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY_WITH_TIMEOUT(host.topAs<ForgetPwdResetController>(), replyWait);

    ForgetPwdResetController *stepTwo = host.topAs<ForgetPwdResetController>();
    const QStringList expected{u"请输入验证码"_s, u"请输入新密码"_s, u"请确认新密码"_s};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(name(stepTwo->fields().at(i)), expected.at(i));
    QCOMPARE(name(stepTwo->resetBtn()), u"重置密码"_s);
}

QTEST_MAIN(tst_ForgetPwdControllers)
#include "tst_ForgetPwdControllers.moc"
