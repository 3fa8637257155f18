/*
 * Exercises the window layer: screen sizing from command-line arguments, rotation, input blocking,
 * focus recovery and the navigation bar's content and layout. Screen bounds are process-wide
 * static state, so screenMetrics sets them back to 375x812 before and after each row, and later
 * tests count on that default. Input blocks are tied to an owner QObject: while one is held, mouse
 * clicks do not reach the window's widgets, and destroying the owner lifts its block. Widgets are
 * created as children of a view controller's view, so they are destroyed along with the window.
 */
#include "platform/ui/Animations.h"
#include "platform/ui/Application.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

class WindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows cover the three argument forms: no argument keeps 375x812, "--screen" takes its value
    // from the next argument, and "--screen=WxH" carries it in one. The 667-tall screen gets the
    // 20 status bar and 49 tab bar, the two taller screens 44 and 83.
    void screenMetrics_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QSizeF>("bounds");
        QTest::addColumn<qreal>("statusBar");
        QTest::addColumn<qreal>("tabBar");
        QTest::newRow("default notch") << QStringList{} << QSizeF(375, 812) << 44.0 << 83.0;
        QTest::newRow("tall notch") << QStringList{u"--screen"_s, u"414x896"_s} << QSizeF(414, 896) << 44.0
                                    << 83.0;
        QTest::newRow("no notch") << QStringList{u"--screen=375x667"_s} << QSizeF(375, 667) << 20.0 << 49.0;
    }
    void screenMetrics() {
        QFETCH(QStringList, arguments);
        QFETCH(QSizeF, bounds);
        QFETCH(qreal, statusBar);
        QFETCH(qreal, tabBar);
        Screen::setBounds(QSizeF(375, 812));
        // The list mirrors argv with a program name in front of the options.
        QVERIFY(Screen::configureFromArguments(QStringList{u"tavrix"_s} + arguments));
        QCOMPARE(Screen::bounds(), bounds);
        QCOMPARE(Screen::statusBarHeight(), statusBar);
        // The navigation bar is the status bar plus 44, so 44 + 44 = 88 for the two taller rows
        // and 20 + 44 = 64 for 375x667.
        QCOMPARE(Screen::navigationBarHeight(), statusBar + 44);
        QCOMPARE(Screen::tabBarHeight(), tabBar);
        // A new Window takes its size from the configured bounds.
        Window window;
        QCOMPARE(window.size(), bounds.toSize());
        // Restores the default, so the next row and later tests start from 375x812 rather than
        // this row's size.
        Screen::setBounds(QSizeF(375, 812));
    }

    // A value that is not WxH makes configuration fail, and the bounds stay at the 375x812
    // restored at the end of screenMetrics.
    void malformedScreenKeepsTheBounds() {
        QVERIFY(!Screen::configureFromArguments({u"tavrix"_s, u"--screen"_s, u"wide"_s}));
        QCOMPARE(Screen::bounds(), QSizeF(375, 812));
    }

    // Ctrl+R rotates the key window: width and height swap, and exactly one
    // deviceOrientationChanged carries a landscape orientation; setLandscape(false) swaps back,
    // and the application reports Portrait.
    void landscapeSwapsAndReportsTheOrientation() {
        Window window;
        window.makeKeyAndVisible();
        QCOMPARE(Application::shared()->keyWindow(), &window);
        // Key events reach only an active window, so the test waits for activation before sending
        // Ctrl+R.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy spy(Application::shared(), &Application::deviceOrientationChanged);
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(window.size(), QSize(812, 375));
        QCOMPARE(spy.size(), 1);
        QVERIFY(isLandscape(spy.at(0).at(0).value<Orientation>()));
        window.setLandscape(false);
        QCOMPARE(window.size(), QSize(375, 812));
        QCOMPARE(Application::shared()->deviceOrientation(), Orientation::Portrait);
    }

    void blockedInputNeverReachesTheScreen() {
        Window window;
        auto *root = new ViewController;
        window.setRootViewController(root);
        auto *button = new QPushButton(u"登录"_s, root->view());
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        window.makeKeyAndVisible();
        auto owner = std::make_unique<QObject>();
        window.setInputBlocked(owner.get(), true);
        // While the owner holds the block, the click never reaches the button, so the counter
        // stays at 0.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 0);
        owner.reset(); // a destroyed owner releases its block
        QVERIFY(!window.isInputBlocked());
        // With the block gone, the same click now counts once.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void blockedWindowStillTypesIntoTheFocusedField() {
        Window window;
        auto *root = new ViewController;
        window.setRootViewController(root);
        auto *field = new QLineEdit(root->view());
        auto *other = new QLineEdit(root->view());
        window.makeKeyAndVisible();
        field->setFocus();
        auto owner = std::make_unique<QObject>();
        window.setInputBlocked(owner.get(), true);
        int submitted = 0;
        // Connected after the block is set, so any count can only come from the Return and Enter
        // presses below.
        QObject::connect(field, &QLineEdit::returnPressed, field, [&submitted] { ++submitted; });
        QTest::keyClicks(field, u"abc"_s);
        QCOMPARE(field->text(), u"abc"_s);
        // Typing goes on, but the field cannot submit its form a second time while the first request runs.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QCOMPARE(submitted, 0);
        // Only the focused field: the pointer cannot move the focus under the block.
        QTest::keyClicks(other, u"x"_s);
        QCOMPARE(other->text(), QString());
    }

    // Passes if the window is destroyed without a crash while a child of its overlay layer still
    // holds a block on it.
    void windowClosesWithABlockingOverlayStillUp() {
        auto window = std::make_unique<Window>();
        auto *overlay = new QWidget(window->overlayLayer());
        window->setInputBlocked(overlay, true);
        window.reset(); // the overlay dies with the window and must not call back into it
        QVERIFY(true);
    }

    void noInputWhileAScreenSlidesIn() {
        Window window;
        auto *navigation = new NavigationController(new ViewController);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // The guard restores the global animation switch however the test ends, since other tests
        // may expect it unchanged.
        const auto restore = qScopeGuard([was = Animations::isEnabled()] { Animations::setEnabled(was); });
        Animations::setEnabled(true);
        navigation->pushViewController(new ViewController, true);
        // An animated push blocks input at once; QTRY_VERIFY then polls until the transition ends
        // and the block clears.
        QVERIFY(window.isInputBlocked());
        QTRY_VERIFY(!window.isInputBlocked());
    }

    // A control deleted, or hidden, under the focus hands it to the first stop of the scope in front (the
    // screen, or the sheet presented over it), never to nothing, where no key would reach.
    void focusLeftOnNothingGoesToTheFirstStop_data() {
        // Four rows: screen or sheet, each with the last button either deleted or hidden.
        QTest::addColumn<bool>("inSheet");
        QTest::addColumn<bool>("deleted");
        for (const bool inSheet : {false, true})
            for (const bool deleted : {true, false})
                QTest::addRow("%s, %s", inSheet ? "sheet" : "screen", deleted ? "deleted" : "hidden")
                    << inSheet << deleted;
    }
    void focusLeftOnNothingGoesToTheFirstStop() {
        QFETCH(const bool, inSheet);
        QFETCH(const bool, deleted);
        Window window;
        auto *root = new ViewController;
        window.setRootViewController(root);
        // Creates three buttons in the given screen's view, 60 apart vertically, in creation
        // order, which makes the default tab chain run from the first button to the last.
        const auto buttons = [](ViewController *screen) {
            QList<QPushButton *> made;
            for (int i = 0; i < 3; ++i) {
                made.append(new QPushButton(u"按钮%1"_s.arg(i), screen->view()));
                made.last()->setGeometry(20, 100 + 60 * i, 200, 44);
            }
            return made;
        };
        const QList<QPushButton *> onScreen = buttons(root);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QList<QPushButton *> inFront = onScreen;
        if (inSheet) {
            auto *sheet = new ViewController;
            // Presenting a sheet makes it the scope in front, so every check below runs on the
            // sheet's buttons instead of the screen's.
            sheet->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
            inFront = buttons(sheet);
            root->present(sheet, false);
        }
        // Two Tabs from the first button move the focus to the last one, which is then deleted or
        // hidden.
        inFront.first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(inFront.first(), Qt::Key_Tab);
        QTest::keyClick(inFront.at(1), Qt::Key_Tab);
        QTRY_VERIFY(inFront.last()->hasFocus());
        if (deleted)
            delete inFront.last();
        else
            inFront.last()->hide();
        // Polled, because the focus may be handed on only after an event-loop turn.
        QTRY_COMPARE(QApplication::focusWidget(), inFront.first());
        // One more Tab shows the focus sits in a working chain: it moves from the first stop to
        // the second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), inFront.at(1));
    }

    // The bar is 88 high on the default 375x812 screen (44 status bar plus 44), and it shows the
    // title as plain text, so the markup appears literally.
    void barShowsTopScreensItems() {
        Window window;
        auto *screen = new ViewController;
        screen->setTitle(u"<b>登录</b>"_s);
        int backs = 0;
        screen->navigationItem()->setRightBarButtonItem(new BarButtonItem(u"注册"_s, [&] { ++backs; }));
        auto *nav = new NavigationController(screen);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        NavigationBar *bar = nav->navigationBar();
        QCOMPARE(bar->height(), 88);
        QCOMPARE(bar->titleLabel()->text(), u"<b>登录</b>"_s);
        QCOMPARE(bar->titleLabel()->textFormat(), Qt::PlainText);
        // The right item's tool button is found by its object name; its accessible name is the
        // item's title, and clicking it runs the item's action once.
        auto *item = bar->findChild<QToolButton *>(u"navigationRightItem0"_s);
        QCOMPARE(item->accessibleName(), u"注册"_s);
        item->click();
        QCOMPARE(backs, 1);
        // An opaque bar pushes the screen down; a transparent one lets it start at the top.
        QCOMPARE(screen->view()->geometry().top(), 88);
        bar->setBackgroundImageEmpty(true);
        QCOMPARE(screen->view()->geometry().top(), 0);
        // Hiding the navigation bar makes the bar widget invisible.
        nav->setNavigationBarHidden(true);
        QVERIFY(!bar->isVisible());
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
