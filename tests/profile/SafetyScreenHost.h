#pragma once

#include "support/screen/ScreenHost.h"

#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/view/BaseViewController.h"
#include "app/view/NavigationController.h"
#include "app/view/ProgressHUD.h"
#include "app/viewmodel/ApiErrMsgViewModel.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

// The safety screens' tests: the kit's screen host with a stand-in for the tab's root at the bottom of the
// stack, and the error texts the app loads at start-up.
namespace SafetyScreens {

class RootScreen : public BaseViewController {
public:
    using BaseViewController::BaseViewController;
};

inline bool start(ScreenHost &host) {
    ApiErrMsgViewModel errorTexts;
    errorTexts.loadBundledJSON();
    return host.start();
}

struct Host {
    ScreenHost &screens;
    RootScreen *root;

    explicit Host(ScreenHost &screens) : screens(screens), root(screens.show(new RootScreen())) {}

    template <class Screen> Screen *push(Screen *screen) {
        screens.push(screen);
        screen->loadViewIfNeeded();
        return screen;
    }
    kit::ViewController *top() const { return screens.topScreen(); }
    NavigationController *navigation() const { return screens.navigation(); }
    kit::Window &window() const { return *screens.window(); }
    // Toasts as "text|image".
    QStringList toasts() const {
        QStringList texts;
        for (ProgressHUD *hud : ProgressHUD::overlaysOn(screens.window()))
            if (!hud->isWaitOverlay())
                texts << hud->text() + u'|' + hud->imageName();
        return texts;
    }
    QStringList waitOverlays() const {
        QStringList texts;
        for (ProgressHUD *hud : ProgressHUD::overlaysOn(screens.window()))
            if (hud->isWaitOverlay())
                texts << hud->text();
        return texts;
    }
    // Clicks through the window, so that what lies on top at that point takes the click.
    void click(QWidget *widget, QPoint at = QPoint(-1, -1)) const {
        if (at == QPoint(-1, -1))
            at = widget->rect().center();
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window(), at));
    }
};

// The visible buttons and fields under `root` that a screen reader could not name, or press while enabled.
inline QStringList unreachableControls(QWidget *root) {
    QStringList problems;
    for (QWidget *control : root->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(root) ||
            (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QLineEdit *>(control)))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        // A disabled button offers no action until it is enabled.
        const bool pressable = qobject_cast<QLineEdit *>(control) || !control->isEnabled() ||
                               (accessible && accessible->actionInterface() &&
                                accessible->actionInterface()->actionNames().contains(
                                    QAccessibleActionInterface::pressAction()));
        if (name.isEmpty() || !pressable)
            problems << control->objectName() + u'(' +
                            QString::fromLatin1(control->metaObject()->className()) + u')';
    }
    return problems;
}

} // namespace SafetyScreens
