/*
 * Drives the login screen in the phone window, without a host, through the accessibility tree and
 * through mouse, key and tab input. It checks fixed geometry at 375×812, the text field's left
 * image, each control's spoken name and working action, and tab order. It also checks what login,
 * the sign-up link, forgot-password, the chat item and the deposit tab do. Each test builds its
 * own LoginScreenHost on the shared ScreenHost, which is reset before every test, together with
 * the remember-me setting.
 */
#include "LoginScreenHost.h"

#include "support/WebTest.h"

#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/FullScreenWebController.h"
#include "funds/view/DepositController.h"
#include "member/view/ForgetPwdSelectController.h"
#include "member/view/RegisterController.h"
#include "platform/core/Settings.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "shell/TabBarController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The name a screen reader would speak, read through Qt's accessibility interface; empty when the
// object has none.
QString spokenName(QObject *control) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The navigation bar's first right-hand item, found by object name; null when the bar holds none.
QAbstractButton *chatItem(const LoginScreenHost &host) {
    return host.navigation->navigationBar()->findChild<QAbstractButton *>(
        QStringLiteral("navigationRightItem0"));
}
} // namespace

class tst_LoginNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void layoutOnThePhoneWindow();
    void fieldKeepsItsImageInALeftSquare();
    void everyControlHasASpokenName_data();
    void everyControlHasASpokenName();
    void signUpLinkPushesRegistration();
    void everyControlHasAnActionThatWorks_data();
    void everyControlHasAnActionThatWorks();
    void tabWalksFieldsButtonsAndLinkInOrder();
    void returnInThePasswordFieldLogsIn();
    void forgotPasswordPresentsTheChooser();
    void chatItemPushesTheChatPage();
    void depositTabAsksForLoginThenOpens();

private:
    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
};

void tst_LoginNavigation::initTestCase() {
    QVERIFY(m_host.start());
}

void tst_LoginNavigation::init() {
    QVERIFY(m_host.reset());
    // Cleared so that a row which presses remember doesn't leave the next screen starting checked.
    kit::Settings::remove(LoginController::isRememberKey);
}

void tst_LoginNavigation::layoutOnThePhoneWindow() {
    LoginScreenHost host(m_host);
    // At the default 375×812 window the layout table gives a password field at y = floor(812/2 −
    // 25) = 381 and a width of 375 − 100 = 275.
    QCOMPARE(host.window.size(), QSize(375, 812));
    // The bar is transparent over this screen, so the screen's view starts at the window's top.
    QVERIFY(host.navigation->navigationBar()->isBackgroundImageEmpty());
    QCOMPARE(host.login->view()->geometry().top(), 0);
    QCOMPARE(host.pwdField()->geometry(), QRect(50, 381, 275, 50));
    QCOMPARE(host.userField()->geometry(), QRect(50, 321, 275, 50));

    const QRect remember = host.button("rememberBtn")->geometry();
    const QRect forget = host.button("forgetBtn")->geometry();
    QCOMPARE(remember.topLeft(), QPoint(65, 441));
    QCOMPARE(forget.top(), 441);
    // The right margin is at 375 − 50 = 325, and forgot ends 15 inside it.
    QCOMPARE(forget.x() + forget.width(), 325 - 15);
    const QRect login = host.button("loginBtn")->geometry();
    QCOMPARE(login, QRect(50, forget.y() + forget.height() + 70, 275, 50));
    const QWidget *registerView = host.child<CustomAttributeView>("registerView");
    QCOMPARE(registerView->geometry().top(), login.y() + login.height() + 15);
    QVERIFY(registerView->height() > 0);

    const QRect brand = host.login->brandimgView()->geometry();
    // 375 / 2 is integer division here, so 187 − 30 − 45 = 112; y is 321 − 40 − 45 = 236.
    QCOMPARE(brand, QRect(375 / 2 - 30 - 45, 321 - 40 - 45, 45, 45));
    const QRect logo = host.login->logoimgView()->geometry();
    // Only the logo's order above the cooperation label is checked, since its size depends on the
    // image.
    QVERIFY(logo.bottom() < host.login->cooperationLbl()->geometry().top());
}

void tst_LoginNavigation::fieldKeepsItsImageInALeftSquare() {
    // The image takes a square as tall as the field at its left edge, and the left text margin is
    // that square's width, so typed text starts after the image.
    LoginTextField field;
    field.resize(275, 50);
    field.setLeftImgName(QStringLiteral("MineLoginUser"));
    QLabel *image = field.leftView();
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(0, 0, 50, 50));
    QCOMPARE(field.textMargins().left(), 50);
    // Clearing the image name keeps the same label object rather than deleting it.
    field.setLeftImgName(std::nullopt);
    QCOMPARE(field.leftView(), image);
    // A field that never had an image name reports an empty left rectangle.
    QCOMPARE(LoginTextField().leftViewRectForBounds(QRect(0, 0, 200, 40)), QRect());
}

void tst_LoginNavigation::everyControlHasASpokenName_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");
    // The back button and chat item live on the navigation bar, but findChild searches the whole
    // window, so they are reached by object name too.
    QTest::newRow("user name") << u"userTextField"_s << u"请输入账号"_s;
    QTest::newRow("password") << u"pwdTextField"_s << u"请输入密码"_s;
    QTest::newRow("remember") << u"rememberBtn"_s << u"记住密码"_s;
    QTest::newRow("forgot") << u"forgetBtn"_s << u"忘记密码?"_s;
    QTest::newRow("login") << u"loginBtn"_s << u"立即登录"_s;
    QTest::newRow("sign-up line") << u"registerView"_s << u"还没账号?  免费注册!"_s;
    QTest::newRow("chat") << u"navigationRightItem0"_s << u"客服"_s;
    QTest::newRow("back") << u"navigationBarBack"_s << u"返回"_s;
}

void tst_LoginNavigation::everyControlHasASpokenName() {
    QFETCH(QString, objectName);
    QFETCH(QString, name);
    LoginScreenHost host(m_host);
    QObject *control = host.window.findChild<QWidget *>(objectName);
    QVERIFY(control);
    QCOMPARE(spokenName(control), name);
}

void tst_LoginNavigation::signUpLinkPushesRegistration() {
    LoginScreenHost host(m_host);
    auto *line = host.child<CustomAttributeView>("registerView");
    // Action 0 is the lead-in text and action 1 is the link; value() gives a null pointer when
    // there is no such index, which the check below catches.
    const std::shared_ptr<CustomAttributeAction> signUp = line->actions().value(1);
    QVERIFY(signUp && !signUp->rects.isEmpty());
    // A click at the centre of the link's first text rectangle, which is where a tap on the words
    // lands.
    QTest::mouseClick(line, Qt::LeftButton, {}, signUp->rects.first().center().toPoint());
    QVERIFY(qobject_cast<RegisterController *>(host.navigation->topViewController()));
    // The stack is root, login and registration.
    QCOMPARE(host.navigation->viewControllers().size(), 3);

    // The lead-in text is no link.
    host.navigation->popViewControllerAnimated(false);
    const std::shared_ptr<CustomAttributeAction> leadIn = line->actions().value(0);
    QTest::mouseClick(line, Qt::LeftButton, {}, leadIn->rects.first().center().toPoint());
    QVERIFY(host.loginShown());
}

void tst_LoginNavigation::everyControlHasAnActionThatWorks_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("link"); // the control's link child, or -1 for the control itself
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("effect");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString focus = QAccessibleActionInterface::setFocusAction();
    QTest::newRow("user name") << u"userTextField"_s << -1 << focus << u"focus"_s;
    QTest::newRow("password") << u"pwdTextField"_s << -1 << focus << u"focus"_s;
    QTest::newRow("remember") << u"rememberBtn"_s << -1 << QAccessibleActionInterface::toggleAction()
                              << u"remembered"_s;
    QTest::newRow("forgot") << u"forgetBtn"_s << -1 << press << u"chooser"_s;
    QTest::newRow("login") << u"loginBtn"_s << -1 << press << u"logged in"_s;
    QTest::newRow("sign-up link") << u"registerView"_s << 0 << press << u"registration"_s;
    QTest::newRow("chat") << u"navigationRightItem0"_s << -1 << press << u"chat"_s;
    QTest::newRow("back") << u"navigationBarBack"_s << -1 << press << u"left"_s;
}

// Each control, reached through the accessibility tree as a screen reader would, does what a tap does.
void tst_LoginNavigation::everyControlHasAnActionThatWorks() {
    QFETCH(QString, objectName);
    QFETCH(int, link);
    QFETCH(QString, action);
    QFETCH(QString, effect);
    LoginScreenHost host(m_host);
    // Every row fills in the demo credentials, so that the login row can succeed; focus then moves
    // to the window so the focus rows see a real change.
    host.type(host.userField(), DemoPlatform::demoUser);
    host.type(host.pwdField(), DemoPlatform::demoPassword);
    host.window.setFocus();
    QWidget *control = host.window.findChild<QWidget *>(objectName);
    QVERIFY(control);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    // For the sign-up line, the only accessible child is the link, with the link role and only the
    // link's words as its name.
    if (link >= 0) {
        QCOMPARE(accessible->childCount(), 1);
        accessible = accessible->child(link);
        QCOMPARE(accessible->role(), QAccessible::Link);
        QCOMPARE(accessible->text(QAccessible::Name), u"免费注册!"_s);
    }
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    // On failure the message lists the actions the control does offer.
    QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(u',')));
    actions->doAction(action);

    // A button's press is an animated click that lands a moment later: wait for what it does.
    if (effect == u"focus") {
        QTRY_COMPARE(QApplication::focusWidget(), control);
    } else if (effect == u"remembered") {
        QTRY_VERIFY(kit::Settings::boolValue(LoginController::isRememberKey));
        QVERIFY(host.button("rememberBtn")->isChecked());
    } else if (effect == u"chooser") {
        QTRY_VERIFY(qobject_cast<ForgetPwdSelectController *>(host.login->presentedViewController()));
    } else if (effect == u"logged in") {
        // Login goes through the demo platform, so the wait is long.
        QTRY_VERIFY_WITH_TIMEOUT(!host.loginShown(), 30000);
        QVERIFY(UserAccount::load());
    } else if (effect == u"registration") {
        QTRY_VERIFY(qobject_cast<RegisterController *>(host.navigation->topViewController()));
    } else if (effect == u"chat") {
        QTRY_VERIFY(qobject_cast<FullScreenWebController *>(host.navigation->topViewController()));
    } else if (effect == u"left") {
        // Back pops the login screen, leaving the root on top.
        QTRY_COMPARE(host.navigation->topViewController(), host.root);
    } else {
        // Catches an effect name in the data table that has no check here.
        QFAIL("unknown effect");
    }
}

void tst_LoginNavigation::tabWalksFieldsButtonsAndLinkInOrder() {
    LoginScreenHost host(m_host);
    // Tab and focus changes only take effect in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.userField()->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), host.userField());
    QStringList walked{host.userField()->objectName()};
    // Five tabs walk the six stops from the user field; losing focus records "(none)" and stops,
    // so the comparison shows where the chain broke.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        walked << (focused ? focused->objectName() : u"(none)"_s);
        if (!focused)
            break;
    }
    QCOMPARE(walked, QStringList({u"userTextField"_s, u"pwdTextField"_s, u"rememberBtn"_s, u"forgetBtn"_s,
                                  u"loginBtn"_s, u"registerView"_s}));
    // The link takes Return like a tap.
    QTest::keyClick(host.child<CustomAttributeView>("registerView"), Qt::Key_Return);
    QVERIFY(qobject_cast<RegisterController *>(host.navigation->topViewController()));
}

void tst_LoginNavigation::returnInThePasswordFieldLogsIn() {
    LoginScreenHost host(m_host);
    host.type(host.userField(), DemoPlatform::demoUser);
    host.type(host.pwdField(), DemoPlatform::demoPassword);
    QTest::keyClick(host.pwdField(), Qt::Key_Return);
    // While the request is pending, the overlay holds just the loading text.
    QCOMPARE(host.overlayTexts(), QStringList{u"登录中..."_s});
    QTRY_VERIFY_WITH_TIMEOUT(!host.loginShown(), 30000);
    QVERIFY(UserAccount::load());
    // One Return sends one login request.
    QCOMPARE(m_demo.requestsTo(u"login"_s).size(), 1);
}

void tst_LoginNavigation::forgotPasswordPresentsTheChooser() {
    LoginScreenHost host(m_host);
    host.click("forgetBtn");
    auto *chooser = qobject_cast<ForgetPwdSelectController *>(host.login->presentedViewController());
    QVERIFY(chooser);
    // The chooser is presented over the login screen; closing it dismisses it and leaves the login
    // screen shown.
    QCOMPARE(chooser->modalPresentationStyle(), kit::ModalPresentationStyle::OverCurrentContext);
    QTest::mouseClick(chooser->closeBtn(), Qt::LeftButton);
    QVERIFY(!host.login->presentedViewController());
    QVERIFY(host.loginShown());
}

void tst_LoginNavigation::chatItemPushesTheChatPage() {
    LoginScreenHost host(m_host);
    QAbstractButton *chat = chatItem(host);
    QVERIFY(chat);
    QTest::mouseClick(chat, Qt::LeftButton);
    auto *page = qobject_cast<FullScreenWebController *>(host.navigation->topViewController());
    QVERIFY(page);
    QCOMPARE(page->urlStr(), chatPageURL());
}

void tst_LoginNavigation::depositTabAsksForLoginThenOpens() {
    // The tab bar opens with the first tab selected, and no one logged in.
    TabBarController *tabs = m_host.showTabs(0);
    kit::Window &window = *m_host.window();
    QCOMPARE(tabs->selectedIndex(), 0);
    auto *home = qobject_cast<kit::NavigationController *>(tabs->selectedViewController());
    QVERIFY(home);

    // Tab 2 while logged out: the selection stays on tab 0 and the login screen is pushed onto the
    // home stack instead.
    QTest::mouseClick(tabs->tabBar()->button(2), Qt::LeftButton);
    QCOMPARE(tabs->selectedIndex(), 0);
    QVERIFY(qobject_cast<LoginController *>(home->topViewController()));

    auto *user = window.findChild<LoginTextField *>(QStringLiteral("userTextField"));
    auto *password = window.findChild<LoginTextField *>(QStringLiteral("pwdTextField"));
    QTest::keyClicks(user, DemoPlatform::demoUser);
    QTest::keyClicks(password, DemoPlatform::demoPassword);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("loginBtn")), Qt::LeftButton);
    // A successful login pops the login screen, leaving the home stack with one screen.
    QTRY_COMPARE_WITH_TIMEOUT(home->viewControllers().size(), 1, 15000);
    QVERIFY(UserAccount::load());

    // Now logged in, the same tap selects tab 2, whose stack shows the deposit screen.
    QTest::mouseClick(tabs->tabBar()->button(2), Qt::LeftButton);
    QCOMPARE(tabs->selectedIndex(), 2);
    auto *deposit = qobject_cast<kit::NavigationController *>(tabs->selectedViewController());
    QVERIFY(qobject_cast<DepositController *>(deposit->topViewController()));
}

QTEST_MAIN(tst_LoginNavigation)
#include "tst_LoginNavigation.moc"
