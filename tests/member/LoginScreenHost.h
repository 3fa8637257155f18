#pragma once

#include "support/OverlayProbe.h"

#include "app/view/NavigationController.h"
#include "member/view/LoginController.h"
#include "member/view/LoginTextField.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

// A phone window whose tab stack shows a plain root screen with the login screen pushed on it, driven as a
// person would: typing into the fields and clicking the buttons.
struct LoginScreenHost {
    kit::Window window;
    NavigationController *navigation = nullptr;
    kit::ViewController *root = nullptr;
    QPointer<LoginController> login;

    LoginScreenHost() {
        root = new kit::ViewController();
        navigation = new NavigationController(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        login = new LoginController();
        navigation->pushViewController(login, false);
    }

    template <typename W> W *child(const char *objectName) const {
        return window.findChild<W *>(QString::fromLatin1(objectName));
    }
    LoginTextField *userField() const { return child<LoginTextField>("userTextField"); }
    LoginTextField *pwdField() const { return child<LoginTextField>("pwdTextField"); }
    QPushButton *button(const char *objectName) const { return child<QPushButton>(objectName); }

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
    QStringList overlayTexts() const { return OverlayProbe::overlayTexts(&window); }
    bool waitOverlayShown() const { return OverlayProbe::waitOverlayShown(&window); }
};
