/*
 * Checks that a wait overlay and a toast appear on the app's window, with that window placed on
 * each of two screens in turn. Each data row gives a screen index. The test puts a key window on
 * that screen, shows a wait overlay, and hides it the way a finished request would. It then raises
 * a toast through ProgressHUDFeedback and waits for the toast to go away. main writes the
 * two-screen layout before QApplication exists, and initTestCase confirms it by counting screens.
 */
#include "app/view/ProgressHUD.h"
#include "app/view/ProgressHUDFeedback.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The overlay and toasts follow the app's window to whichever screen it is on. This binary runs on an
// offscreen platform with two screens side by side (see main below).
class tst_ProgressHUDScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void overlayAndToastsOnTheWindowsScreen_data();
    void overlayAndToastsOnTheWindowsScreen();
};

void tst_ProgressHUDScreens::initTestCase() {
    TestEnvironment::init();
    // Animations are off so that each show or hide takes effect at once, and the checks that
    // follow need no wait for a transition.
    kit::Animations::setEnabled(false);
    // The layout from main must have taken effect; with a single screen the "second" row would
    // index past the end of the list.
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void tst_ProgressHUDScreens::overlayAndToastsOnTheWindowsScreen_data() {
    QTest::addColumn<int>("screenIndex");
    QTest::newRow("primary") << 0;
    QTest::newRow("second") << 1;
}

void tst_ProgressHUDScreens::overlayAndToastsOnTheWindowsScreen() {
    QFETCH(int, screenIndex);
    QScreen *screen = QGuiApplication::screens().at(screenIndex);
    auto window = std::make_unique<kit::Window>();
    window->setRootViewController(new kit::ViewController);
    window->setScreen(screen);
    // Moving the window to the screen's top-left corner puts its geometry inside that screen, for
    // example x 375 for the second screen.
    window->move(screen->geometry().topLeft());
    window->makeKeyAndVisible();
    // Polled because the window may report its new screen only after an event round.
    QTRY_COMPARE(window->screen(), screen);

    // ProgressHUD::show takes no window, so it must find this window as the visible key window;
    // this check pins that precondition.
    QCOMPARE(visibleKeyWindow(), window.get());
    ProgressHUD *wait = ProgressHUD::show(QStringLiteral("登录中..."));
    QVERIFY(wait);
    QCOMPARE(ProgressHUD::overlaysOn(window.get()), QList<ProgressHUD *>{wait});
    QVERIFY(wait->isVisible());
    QVERIFY(window->isInputBlocked());

    ProgressHUDFeedback feedback;
    wait->hideHUD(false); // what the request that raised it does with its reply
    QVERIFY(!window->isInputBlocked());
    feedback.showToast(QStringLiteral("登录成功"), QStringLiteral("ProgressSuccess"));
    const QList<ProgressHUD *> toasts = ProgressHUD::overlaysOn(window.get());
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->text(), QStringLiteral("登录成功"));
    QVERIFY(toasts.first()->isVisible());
    // Nothing here hides the toast, so it must take itself down; the wait is capped at 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(ProgressHUD::overlaysOn(window.get()).isEmpty(), 10000);
}

int main(int argc, char *argv[]) {
    // Two phone-sized screens side by side, given to the offscreen platform through its configuration file.
    QTemporaryDir dir;
    // The directory and its file are removed when dir goes out of scope at the end of main, after
    // the tests have run.
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    // The run ends with status 1, before any test, if the layout can't be written.
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "first", "x": 0, "y": 0, "width": 375, "height": 812, "logicalDpi": 96, "dpr": 1},
        {"name": "second", "x": 375, "y": 0, "width": 375, "height": 812, "logicalDpi": 96, "dpr": 1}
    ]})");
    file.close();
    // Set before QApplication is built, because the platform plugin is chosen and configured while
    // the application starts.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    tst_ProgressHUDScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ProgressHUDScreens.moc"
