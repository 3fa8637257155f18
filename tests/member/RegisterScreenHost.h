#pragma once

#include "support/screen/ScreenHost.h"

#include "app/view/NavigationController.h"
#include "member/view/RegisterBaseTipsContainer.h"
#include "member/view/RegisterController.h"
#include "member/view/RegisterTextField.h"
#include "member/view/RegisterTipsView.h"
#include "member/view/RegisterUserTipsContainer.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

// The registration form pushed on a plain root in the host's phone window, driven as a person would: typing
// into the fields and clicking the buttons.
struct RegisterScreenHost {
    using Field = RegisterFieldRules::Field;

    ScreenHost &screens;
    kit::ViewController *root = nullptr;
    kit::Window &window;
    NavigationController *navigation = nullptr;
    QPointer<RegisterController> form;

    explicit RegisterScreenHost(ScreenHost &screenHost)
        : screens(screenHost), root(screens.show(new kit::ViewController())), window(*screens.window()),
          navigation(screens.navigation()), form(screens.push(new RegisterController())) {}

    // True once the platform's rules have arrived (the seeded user-name bounds are 4 to 16).
    bool rulesArrived() const { return form->settingsViewModel().modelData.userName.maxLen > 0; }

    RegisterTextField *field(Field field) const { return form->textField(field); }
    RegisterBaseTipsContainer *tips(Field field) const { return form->tipsContainer(field); }
    RegisterTipsView *fillView() const { return form->userTipsContainer()->fillView(); }
    QPushButton *sendCodeBtn() const { return field(Field::Code)->leftBtn(); }

    // Replaces the field's text as typing does: clear, then one key per character, all in one burst; then
    // waits until the form has judged it.
    void type(Field which, const QString &text) {
        RegisterTextField *target = field(which);
        target->setFocus();
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Backspace);
        typeOn(target, text);
        waitForJudgement();
    }
    bool waitForJudgement() {
        return QTest::qWaitFor([this] { return !form->hasUnjudgedEdits(); }, 5000);
    }
    // One key per character; characters without a key of their own come as the keyboard's text.
    static void typeOn(QWidget *target, const QString &text) {
        for (const QChar character : text) {
            if (character.unicode() < 0x80)
                QTest::keyClick(target, character.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
        }
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    int tipsHeight(Field which) const { return tips(which)->height(); }

    bool formShown() const { return navigation->topViewController() == form; }
    QStringList overlayTexts() const { return screens.overlayTexts(); }
    bool waitOverlayShown() const { return screens.waitOverlayShown(); }
};
