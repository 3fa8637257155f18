/*
 * Tests kit::AlertController presented over a root ViewController in a key Window. Animations are
 * switched off once for the whole run, and each case gets a fresh window and root controller from
 * init(), released in cleanup(). The cases check the order of the buttons for both styles, that an
 * action's handler runs only after the alert has been dismissed, and that an action without a
 * handler only closes the alert.
 */
#include "platform/ui/AlertController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

class AlertControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Applies to the whole run, not to each case.
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        // A new window per case, so an alert left over from one case never sits over the next.
        m_window = std::make_unique<Window>();
        m_root = new ViewController;
        m_window->setRootViewController(m_root);
        m_window->makeKeyAndVisible();
    }
    void cleanup() { m_window.reset(); }

    void buttonsFollowTheOrderOfAddition_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("expected");
        // Alert keeps the order of addition; ActionSheet moves the Cancel-styled action to the
        // end.
        QTest::newRow("alert") << int(AlertController::Style::Alert)
                               << QStringList{u"取消"_s, u"设置"_s, u"删除"_s};
        QTest::newRow("sheet puts cancel last")
            << int(AlertController::Style::ActionSheet) << QStringList{u"设置"_s, u"删除"_s, u"取消"_s};
    }
    void buttonsFollowTheOrderOfAddition() {
        QFETCH(int, style);
        QFETCH(QStringList, expected);
        auto *alert =
            new AlertController(u"相册不能访问，请添加权限"_s, QString(), AlertController::Style(style));
        alert->addAction({u"取消"_s, AlertAction::Style::Cancel, {}});
        alert->addAction({u"设置"_s, AlertAction::Style::Default, {}});
        alert->addAction({u"删除"_s, AlertAction::Style::Destructive, {}});
        m_root->present(alert, false);
        QStringList shown;
        // The order in which the buttons are found stands for their order on screen, and each
        // button's accessible name holds the action's title.
        for (auto *button : alert->view()->findChildren<QAbstractButton *>())
            shown.append(button->accessibleName());
        QCOMPARE(shown, expected);
        // Buttons can also be found by object name, which carries the title.
        QVERIFY(alert->view()->findChild<QAbstractButton *>(u"设置"_s));
        QVERIFY(m_root->view()->isVisible()); // shown over the current screen
    }

    void handlerRunsAfterTheAlertClosed() {
        auto *alert = new AlertController(u"标题"_s, u"消息"_s);
        bool ranAfterDismissal = false;
        int runs = 0;
        alert->addAction({u"取消"_s, AlertAction::Style::Default, {}});
        alert->addAction({u"设置"_s, AlertAction::Style::Default, [&] {
                              ++runs;
                              // Records whether the alert was already gone from the root when the
                              // handler ran.
                              ranAfterDismissal = m_root->presentedViewController() == nullptr;
                          }});
        m_root->present(alert, false);
        // The QPointer turns null once the alert is deleted; that happens later than the click,
        // hence QTRY_VERIFY below.
        QPointer<AlertController> guard = alert;
        QAbstractButton *confirm = alert->button(u"设置"_s);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(ranAfterDismissal);
        QTRY_VERIFY(guard.isNull());
    }

    void cancelOnlyCloses() {
        auto *alert = new AlertController(u"标题"_s, QString());
        int runs = 0;
        alert->addAction({u"取消"_s, AlertAction::Style::Default, {}});
        // Only the second action has a handler, so clicking the first must dismiss the alert
        // without running it.
        alert->addAction({u"设置"_s, AlertAction::Style::Default, [&] { ++runs; }});
        m_root->present(alert, false);
        QTest::mouseClick(alert->button(u"取消"_s), Qt::LeftButton);
        QVERIFY(!m_root->presentedViewController());
        QCOMPARE(runs, 0);
    }

private:
    // The window is held by unique_ptr and reset in cleanup(); m_root is only a pointer into the
    // screen it shows.
    std::unique_ptr<Window> m_window;
    ViewController *m_root = nullptr;
};

QTEST_MAIN(AlertControllerTest)
#include "tst_alertcontroller.moc"
