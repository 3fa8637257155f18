/*
 * Checks ProgressHUD, an overlay put on the visible key window. A wait overlay shows a spinner and
 * blocks input on that window. A toast shows an image, lets input through and can leave after a
 * delay. Each case builds a Screen, whose window is filled by one button, and clicks the window's
 * middle to see whether the button receives the click. Overlays leave by hideForWindow, by
 * WaitOverlay handles, by a timer, or after a fade. Animations are turned off before each case,
 * except where a case turns them on itself.
 */
#include "app/view/ProgressHUD.h"
#include "app/view/ProgressHUDFeedback.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {
// A window with one button filling its root screen, made key and visible.
struct Screen {
    // The unique_ptr destroys the window when the Screen goes out of scope; the no-window case
    // relies on this to leave no key window behind.
    std::unique_ptr<kit::Window> window = std::make_unique<kit::Window>();
    QPushButton *button = nullptr;
    int clicks = 0;

    Screen() {
        // The button fills the controller's view with zero margins, so the centre of the window
        // lands on the button.
        auto *controller = new kit::ViewController;
        button = new QPushButton(QStringLiteral("按钮"), controller->view());
        button->setObjectName(QStringLiteral("underButton"));
        auto *layout = new QVBoxLayout(controller->view());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(button);
        // clicks counts clicks that reach the button; cases compare it with 0 or 1 to tell whether
        // an overlay let input through.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
    }
    // A click where a person would click: through the window, so hit-testing and blocking apply.
    void clickMiddle() {
        // The click is sent to the QWindow rather than to the button, so it goes through the
        // window's own routing where an input block applies.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->rect().center());
    }
};

// Collects each overlay's text in the order overlaysOn returns them.
QStringList overlayTexts(const kit::Window *window) {
    QStringList texts;
    for (ProgressHUD *hud : ProgressHUD::overlaysOn(window))
        texts << hud->text();
    return texts;
}
} // namespace

class tst_ProgressHUD : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void waitOverlayShowsSpinnerAndBlocksInput();
    void toastShowsImageAndLetsInputThrough_data();
    void toastShowsImageAndLetsInputThrough();
    void serverTextIsShownAsPlainText();
    void bezelHoldsPictureAndText_data();
    void bezelHoldsPictureAndText();
    void hideRemovesTheLatestWaitOverlayOnly();
    void toastOverWaitOverlay();
    void toastLeavesAfterTwoSecondsWithNothingBehind();
    void animatedHideFadesThenLeaves();
    void withoutAWindowNothingIsShown();
    void overlayGoesOnTheFrontKeyWindow();
    void handleHidesItsOwnOverlay();
    void feedbackShowsTimedToasts();
};

void tst_ProgressHUD::initTestCase() {
    TestEnvironment::init();
}

void tst_ProgressHUD::init() {
    // init runs before every case and switches animations off again after the case that turned
    // them on.
    kit::Animations::setEnabled(false);
}

void tst_ProgressHUD::waitOverlayShowsSpinnerAndBlocksInput() {
    Screen screen;
    // Text alone gives a wait overlay, with a spinner and no image.
    ProgressHUD *hud = ProgressHUD::show(QStringLiteral("登录中..."));
    QVERIFY(hud);
    QVERIFY(hud->isWaitOverlay());
    QVERIFY(hud->findChild<QWidget *>(QStringLiteral("progressHUDSpinner")));
    QVERIFY(!hud->findChild<QLabel *>(QStringLiteral("progressHUDImage")));
    QCOMPARE(hud->findChild<QLabel *>(QStringLiteral("progressHUDLabel"))->text(),
             QStringLiteral("登录中..."));
    QVERIFY(screen.window->isInputBlocked());
    screen.clickMiddle();
    // A click sent to the button itself must not count either while the wait overlay is up.
    QTest::mouseClick(screen.button, Qt::LeftButton);
    QCOMPARE(screen.clicks, 0);

    // hideForWindow returns true once it has removed an overlay; afterwards input is free and one
    // click reaches the button.
    QVERIFY(ProgressHUD::hideForWindow(screen.window.get()));
    QVERIFY(!screen.window->isInputBlocked());
    QVERIFY(ProgressHUD::overlaysOn(screen.window.get()).isEmpty());
    screen.clickMiddle();
    QCOMPARE(screen.clicks, 1);
}

void tst_ProgressHUD::toastShowsImageAndLetsInputThrough_data() {
    QTest::addColumn<QString>("imageName");
    QTest::newRow("success") << QStringLiteral("ProgressSuccess");
    QTest::newRow("failure") << QStringLiteral("ProgressFailure");
}

void tst_ProgressHUD::toastShowsImageAndLetsInputThrough() {
    QFETCH(QString, imageName);
    Screen screen;
    // With an image name, the HUD is a CustomView toast, and the image label's accessible
    // description holds that name.
    ProgressHUD *toast = ProgressHUD::show(QStringLiteral("申请成功"), imageName);
    QVERIFY(toast);
    QCOMPARE(toast->mode(), ProgressHUD::Mode::CustomView);
    QVERIFY(!toast->isWaitOverlay());
    QVERIFY(!toast->findChild<QWidget *>(QStringLiteral("progressHUDSpinner")));
    auto *image = toast->findChild<QLabel *>(QStringLiteral("progressHUDImage"));
    QVERIFY(image);
    QCOMPARE(image->accessibleDescription(), imageName);
    QVERIFY(!screen.window->isInputBlocked());
    screen.clickMiddle();
    QCOMPARE(screen.clicks, 1);
}

void tst_ProgressHUD::serverTextIsShownAsPlainText() {
    Screen screen;
    // Text from a server may hold markup; the label must be plain text and show the string
    // unchanged.
    const QString text = QStringLiteral("<b>余额不足</b><img src=x>");
    ProgressHUD *toast = ProgressHUD::show(text, QStringLiteral("ProgressFailure"));
    auto *label = toast->findChild<QLabel *>(QStringLiteral("progressHUDLabel"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
}

void tst_ProgressHUD::bezelHoldsPictureAndText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("成功");
    QTest::newRow("one line") << QStringLiteral("验证邮件已发送至d***@example.com");
    // The sentence is repeated six times so that it wraps onto several lines.
    QTest::newRow("several lines") << QStringLiteral("验证邮件已发送至d***@example.com，").repeated(6);
}

// The picture and every line of the text lie inside the bezel, which lies inside the window.
void tst_ProgressHUD::bezelHoldsPictureAndText() {
    QFETCH(QString, text);
    Screen screen;
    ProgressHUD *toast = ProgressHUD::show(text, QStringLiteral("ProgressSuccess"));
    QVERIFY(toast);
    auto *bezel = toast->findChild<QWidget *>(QStringLiteral("progressHUDBezel"));
    auto *image = toast->findChild<QLabel *>(QStringLiteral("progressHUDImage"));
    auto *label = toast->findChild<QLabel *>(QStringLiteral("progressHUDLabel"));
    // QTRY first waits for the layout to show both parts. Then the bezel must lie within the HUD
    // and the image and label within the bezel. The image must be at its minimum size, the label
    // tall enough for its wrapped text, and the image above the label.
    QTRY_VERIFY(label->isVisible() && image->isVisible());
    QVERIFY(toast->rect().contains(bezel->geometry()));
    QVERIFY(bezel->rect().contains(image->geometry()));
    QCOMPARE(image->size(), image->minimumSize());
    QVERIFY(bezel->rect().contains(label->geometry()));
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(image->geometry().bottom() < label->geometry().top());
}

void tst_ProgressHUD::hideRemovesTheLatestWaitOverlayOnly() {
    Screen screen;
    // Two wait overlays stack. Each hideForWindow removes the newest, input stays blocked until
    // both are gone, and a third call returns false.
    ProgressHUD::show(QStringLiteral("first"));
    ProgressHUD::show(QStringLiteral("second"));
    QVERIFY(ProgressHUD::hideForWindow(screen.window.get()));
    QCOMPARE(overlayTexts(screen.window.get()), QStringList{"first"});
    QVERIFY(screen.window->isInputBlocked());
    QVERIFY(ProgressHUD::hideForWindow(screen.window.get()));
    QVERIFY(!screen.window->isInputBlocked());
    QVERIFY(!ProgressHUD::hideForWindow(screen.window.get()));
}

void tst_ProgressHUD::toastOverWaitOverlay() {
    Screen screen;
    ProgressHUD::show(QStringLiteral("请稍后..."));
    ProgressHUD *toast = ProgressHUD::show(QStringLiteral("登录成功"), QStringLiteral("ProgressSuccess"));
    toast->hideAfter(2.0);
    // The spy is made right after hideAfter, well before the 2 s run out, so it catches the
    // toast's hidden signal.
    QSignalSpy toastHidden(toast, &ProgressHUD::hidden);

    // The reply's hide takes the wait overlay away even though the toast came later.
    QVERIFY(ProgressHUD::hideForWindow(screen.window.get()));
    // Only the toast is left, and it does not block the click that follows.
    QCOMPARE(overlayTexts(screen.window.get()), QStringList{"登录成功"});
    QVERIFY(!screen.window->isInputBlocked());
    screen.clickMiddle();
    QCOMPARE(screen.clicks, 1);

    // Waits up to 5 s for the toast to emit hidden, after which no overlay remains.
    QVERIFY(toastHidden.wait(5000));
    QVERIFY(ProgressHUD::overlaysOn(screen.window.get()).isEmpty());
}

void tst_ProgressHUD::toastLeavesAfterTwoSecondsWithNothingBehind() {
    Screen screen;
    // Counts the overlay layer's children first, to check that the toast leaves no child behind
    // once it is gone.
    const int childrenBefore = screen.window->overlayLayer()->children().size();
    // The QPointer becomes null when the toast is deleted, which is what the QTRY below waits for.
    QPointer<ProgressHUD> toast =
        ProgressHUD::show(QStringLiteral("提交成功"), QStringLiteral("ProgressSuccess"));
    QElapsedTimer clock;
    clock.start();
    // Measured when it leaves, not sampled at a fixed moment, so a busy machine cannot fail the check.
    qint64 hiddenAfter = -1;
    connect(toast, &ProgressHUD::hidden, this, [&] { hiddenAfter = clock.elapsed(); });
    toast->hideAfter(2.0);
    QVERIFY(toast->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 5000);
    // The clock started before hideAfter, so the toast must have lasted at least 2000 ms.
    QVERIFY2(hiddenAfter >= 2000, qPrintable(QString::number(hiddenAfter)));
    QCOMPARE(screen.window->overlayLayer()->children().size(), childrenBefore);
}

void tst_ProgressHUD::animatedHideFadesThenLeaves() {
    // Turns animations on for this case alone; init turns them off for the next case.
    kit::Animations::setEnabled(true);
    Screen screen;
    QPointer<ProgressHUD> hud = ProgressHUD::show(QStringLiteral("请稍后..."));
    // Passing true asks for a faded hide. Input and the overlay list clear at once, while the
    // widget itself goes only after the fade.
    QVERIFY(ProgressHUD::hideForWindow(screen.window.get(), true));
    // Input returns at once; the overlay fades out and then leaves.
    QVERIFY(!screen.window->isInputBlocked());
    QVERIFY(ProgressHUD::overlaysOn(screen.window.get()).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!hud, 5000);
}

void tst_ProgressHUD::withoutAWindowNothingIsShown() {
    {
        Screen screen;
        // Hiding the only window leaves no visible key window, so show returns null.
        screen.window->hide();
        QCOMPARE(visibleKeyWindow(), nullptr);
        QCOMPARE(ProgressHUD::show(QStringLiteral("请稍后...")), nullptr);
    }
    // Here the window has been destroyed, so hideForWindow(nullptr) returns false. showWaitOverlay
    // gives an empty handle whose hide must not fail, and a feedback toast with no window to go on
    // must not fail either.
    QCOMPARE(visibleKeyWindow(), nullptr);
    QVERIFY(!ProgressHUD::hideForWindow(visibleKeyWindow()));
    WaitOverlay none = ProgressHUD::showWaitOverlay(QStringLiteral("请稍后..."));
    QVERIFY(none.isEmpty());
    none.hide();
    ProgressHUDFeedback feedback;
    feedback.showToast(QStringLiteral("x"), QStringLiteral("ProgressFailure"));
}

void tst_ProgressHUD::overlayGoesOnTheFrontKeyWindow() {
    Screen main;
    Screen alert;
    // Alert level puts the second window in front, so it becomes the key window and receives the
    // overlay.
    alert.window->setWindowLevel(kit::Window::Level::Alert);
    QCOMPARE(visibleKeyWindow(), alert.window.get());
    ProgressHUD::show(QStringLiteral("请稍后..."));
    QCOMPARE(overlayTexts(alert.window.get()), QStringList{"请稍后..."});
    QVERIFY(overlayTexts(main.window.get()).isEmpty());
    // The earlier window becomes key again: it is found although a later window is still visible.
    main.window->makeKeyAndVisible();
    QCOMPARE(visibleKeyWindow(), main.window.get());
}

void tst_ProgressHUD::handleHidesItsOwnOverlay() {
    // Two wait overlays, each with its handle: hiding the older one leaves the later one up, and input
    // stays blocked until both are down; dropping a handle hides its overlay too.
    Screen screen;
    // The first handle lives on the stack; the second is on the heap so that reset can drop it
    // partway through the case.
    WaitOverlay first = ProgressHUD::showWaitOverlay(QStringLiteral("first"));
    auto second = std::make_unique<WaitOverlay>(ProgressHUD::showWaitOverlay(QStringLiteral("second")));
    QVERIFY(!first.isEmpty());
    first.hide();
    QCOMPARE(overlayTexts(screen.window.get()), QStringList{"second"});
    QVERIFY(screen.window->isInputBlocked());
    first.hide(); // a second hide does nothing to the others
    QCOMPARE(overlayTexts(screen.window.get()), QStringList{"second"});
    // Destroying the handle hides its overlay, after which no overlay is left and input is free.
    second.reset();
    QVERIFY(overlayTexts(screen.window.get()).isEmpty());
    QVERIFY(!screen.window->isInputBlocked());
}

void tst_ProgressHUD::feedbackShowsTimedToasts() {
    Screen screen;
    ProgressHUDFeedback feedback;
    // showToast puts one non-blocking toast with the given image on the key window, and the toast
    // leaves by itself within 5 s.
    feedback.showToast(QStringLiteral("用户名或密码错误"), QStringLiteral("ProgressFailure"));
    const QList<ProgressHUD *> overlays = ProgressHUD::overlaysOn(screen.window.get());
    QCOMPARE(overlays.size(), 1);
    QCOMPARE(overlays.first()->imageName(), QStringLiteral("ProgressFailure"));
    QVERIFY(!screen.window->isInputBlocked());
    QTRY_VERIFY_WITH_TIMEOUT(ProgressHUD::overlaysOn(screen.window.get()).isEmpty(), 5000);
}

QTEST_MAIN(tst_ProgressHUD)
#include "tst_ProgressHUD.moc"
