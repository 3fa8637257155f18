/*
 * Presents a TipsAlertController over a root view controller in a fresh kit::Window for each case,
 * then checks its labels, its fixed box geometry and what its three buttons do. Each button
 * handler logs its name together with whether the alert was still presented when it ran. This lets
 * the cases show that the first and last buttons dismiss before calling their own handler, while
 * the close button calls none. Animations are switched off once for the whole run.
 */
#include "app/view/TipsAlertController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Window.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
// The deposit screen's question after the member comes back from the payment page.
struct Presented {
    std::unique_ptr<kit::Window> window = std::make_unique<kit::Window>();
    kit::ViewController *root = new kit::ViewController;
    // A QPointer so the tests can see the controller being deleted after dismissal; a plain
    // pointer would dangle.
    QPointer<TipsAlertController> alert;
    QStringList events;

    Presented() {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        alert = new TipsAlertController(
            QStringLiteral("提交成功"),
            QStringLiteral("请在第三方页面进行操作，谢谢\n请根据当前情况点击下面按钮"),
            QStringLiteral("  已成功充值"), [this] { events << handlerEvent(QStringLiteral("first")); },
            QStringLiteral("  取消充值"), [this] { events << handlerEvent(QStringLiteral("last")); });
        root->present(alert, true);
    }
    // Records which handler ran and whether the alert had already been dismissed then.
    QString handlerEvent(const QString &name) const {
        return name + (root->presentedViewController() ? QStringLiteral(" while shown")
                                                       : QStringLiteral(" after dismissal"));
    }
};
} // namespace

class tst_TipsAlertController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void showsTitleMessageAndButtons();
    void boxKeepsItsSizeAndPlaces();
    void buttonRunsOnlyItsHandlerAfterDismissal_data();
    void buttonRunsOnlyItsHandlerAfterDismissal();
    void closeButtonRunsNoHandler();
    void longMessageIsCutInsideTheBox();
};

void tst_TipsAlertController::initTestCase() {
    TestEnvironment::init();
    // With animations off, presenting and dismissing finish at once, so the cases can check
    // presentedViewController right after each click.
    kit::Animations::setEnabled(false);
}

void tst_TipsAlertController::showsTitleMessageAndButtons() {
    Presented screen;
    QCOMPARE(screen.root->presentedViewController(), screen.alert.data());
    QCOMPARE(screen.alert->modalPresentationStyle(), kit::ModalPresentationStyle::OverCurrentContext);
    QCOMPARE(screen.alert->titleLbl()->text(), QStringLiteral("提交成功"));
    QCOMPARE(screen.alert->messageLbl()->textFormat(), Qt::PlainText);
    QCOMPARE(screen.alert->firstBtn()->text(), QStringLiteral("  已成功充值"));
    // The leading spaces in the button title are dropped from its accessible name.
    QCOMPARE(screen.alert->firstBtn()->accessibleName(), QStringLiteral("已成功充值"));
    QCOMPARE(screen.alert->lastBtn()->text(), QStringLiteral("  取消充值"));
    QCOMPARE(screen.alert->closeBtn()->accessibleName(), QStringLiteral("关闭"));
    QVERIFY(screen.root->view()->isVisible()); // the screen below stays visible
}

void tst_TipsAlertController::boxKeepsItsSizeAndPlaces() {
    Presented screen;
    TipsAlertController *alert = screen.alert;
    const QRect box = alert->container()->geometry();
    // The box is 285 by 210 and centred in the alert's view.
    QCOMPARE(box.size(), QSize(285, 210));
    QCOMPARE(box.center(), alert->view()->rect().center());
    QCOMPARE(alert->titleLbl()->geometry(), QRect(0, 0, 285, 40));
    QCOMPARE(alert->messageLbl()->x(), 50);
    QCOMPARE(alert->messageLbl()->y(), 60);
    QCOMPARE(alert->firstBtn()->size(), QSize(162, 35));
    // QRect::bottom is inclusive, so bottom() + 1 is the first row below the first button, and the
    // last button starts 10 pixels after that.
    QCOMPARE(alert->lastBtn()->y(), alert->firstBtn()->geometry().bottom() + 1 + 10);
    QCOMPARE(alert->firstBtn()->geometry().center().x(), alert->lastBtn()->geometry().center().x());
    QVERIFY(alert->lastBtn()->geometry().bottom() < 210);
    const QRect close = alert->closeBtn()->geometry();
    QCOMPARE(close.size(), QSize(24, 72));
    // The 24 by 72 close button ends exactly where the box starts, and its right edge sits 10
    // pixels inside the box's right edge, both using the same inclusive-edge + 1.
    QCOMPARE(close.bottom() + 1, box.top());
    QCOMPARE(close.right() + 1, box.right() + 1 - 10);
}

void tst_TipsAlertController::buttonRunsOnlyItsHandlerAfterDismissal_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << "firstBtn" << QStringList{"first after dismissal"};
    QTest::newRow("last") << "lastBtn" << QStringList{"last after dismissal"};
}

void tst_TipsAlertController::buttonRunsOnlyItsHandlerAfterDismissal() {
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    Presented screen;
    // Buttons are found by object name, so these rows depend on firstBtn and lastBtn keeping those
    // names.
    QTest::mouseClick(screen.alert->view()->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(screen.events, expected);
    QCOMPARE(screen.root->presentedViewController(), nullptr);
    // The controller may be deleted only after the click returns, so QTRY_VERIFY polls until the
    // QPointer goes null.
    QTRY_VERIFY(!screen.alert);
}

void tst_TipsAlertController::closeButtonRunsNoHandler() {
    Presented screen;
    QTest::mouseClick(screen.alert->closeBtn(), Qt::LeftButton);
    QCOMPARE(screen.root->presentedViewController(), nullptr);
    QVERIFY(screen.events.isEmpty());
}

void tst_TipsAlertController::longMessageIsCutInsideTheBox() {
    Presented screen;
    screen.alert->messageLbl()->setText(QStringLiteral("很长的说明文字。").repeated(30));
    // Layout is run by hand after changing the text so that the checks see the new message; the
    // box stays 285 by 210 and the message is cut above the first button.
    screen.alert->viewDidLayoutSubviews();
    QCOMPARE(screen.alert->container()->size(), QSize(285, 210));
    QVERIFY(screen.alert->messageLbl()->geometry().bottom() < screen.alert->firstBtn()->y());
    QVERIFY(screen.alert->lastBtn()->geometry().bottom() < 210);
}

QTEST_MAIN(tst_TipsAlertController)
#include "tst_TipsAlertController.moc"
