/*
 * Drives the login screen from tests. The constructor shows a plain root through the shared
 * ScreenHost, binds its window and navigation, then pushes a LoginController so the login sits on
 * top. Widgets are found by object name in that window, and typing and clicks go through QTest, so
 * the screen's own handlers run as they would for real input. Overlay texts and the wait overlay
 * are read back from the ScreenHost.
 */
#pragma once

#include "support/screen/ScreenHost.h"

#include "app/view/NavigationController.h"
#include "member/view/LoginController.h"
#include "member/view/LoginTextField.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

// The login screen pushed on a plain root in the host's phone window, driven as a person would: typing into
// the fields and clicking the buttons.
struct LoginScreenHost {
    // Declared first because every later member's initializer calls through it; members initialise
    // in declaration order, so moving this below them would use an unbound reference.
    ScreenHost &screens;
    kit::ViewController *root = nullptr;
    kit::Window &window;
    NavigationController *navigation = nullptr;
    // A QPointer becomes null once the controller is destroyed, so loginShown compares against
    // null rather than a dangling address after a pop.
    QPointer<LoginController> login;

    explicit LoginScreenHost(ScreenHost &screenHost)
        : screens(screenHost), root(screens.show(new kit::ViewController())), window(*screens.window()),
          navigation(screens.navigation()), login(screens.push(new LoginController())) {}

    // findChild searches the whole window tree and returns nullptr when no widget of that type has
    // the name.
    template <typename W> W *child(const char *objectName) const {
        return window.findChild<W *>(QString::fromLatin1(objectName));
    }
    LoginTextField *userField() const { return child<LoginTextField>("userTextField"); }
    LoginTextField *pwdField() const { return child<LoginTextField>("pwdTextField"); }
    QPushButton *button(const char *objectName) const { return child<QPushButton>(objectName); }

    // Select-all then Backspace empties any text already there, such as a remembered name filled
    // in on load, so the typed text replaces it instead of appending.
    void type(LoginTextField *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    void click(const char *objectName) { QTest::mouseClick(button(objectName), Qt::LeftButton); }
    void logIn(const QString &userName, const QString &password) {
        type(userField(), userName);
        type(pwdField(), password);
        click("loginBtn");
    }

    bool loginShown() const { return navigation->topViewController() == login; }
    QStringList overlayTexts() const { return screens.overlayTexts(); }
    bool waitOverlayShown() const { return screens.waitOverlayShown(); }
};
