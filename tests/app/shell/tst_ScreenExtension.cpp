/*
 * Tests the alert and image-picker helpers a screen calls: showAlert and showAlertOnMain, the
 * action sheet from presentImagePicker, the permission alerts and the no-camera toast. Each test
 * gets a new window whose root is a navigation controller over a BaseViewController, with both
 * picker sources Authorized; cleanup drops the window and resets the chooser. setChooser fixes
 * what the album choice returns, and an empty URL acts as a cancel. Picked URLs reach m_picked
 * through the completion that recordInto builds.
 */
#include "ShellFixture.h"
#include "app/view/NavigationController.h"
#include "app/view/ProgressHUD.h"
#include "app/view/ScreenExtension.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

using kit::AlertAction;
using kit::AlertController;
using kit::ImagePicker;
using Source = kit::ImagePicker::SourceType;
using Status = kit::ImagePicker::AuthorizationStatus;

class TestScreenExtension : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<kit::Window> m_window;
    kit::ViewController *m_screen = nullptr;
    QList<QUrl> m_picked;

    // The controller presented on the screen, cast to an alert; nullptr when nothing, or something
    // other than an alert, is presented.
    AlertController *presentedAlert() const {
        return qobject_cast<AlertController *>(m_screen->presentedViewController());
    }
    static QStringList titles(const AlertController *alert) {
        // Titles are collected in action order, so comparisons check the order as well as the
        // names.
        QStringList out;
        for (const AlertAction &action : alert->actions())
            out << action.title;
        return out;
    }
    void tap(AlertController *alert, const QString &title) {
        QAbstractButton *button = alert->button(title);
        // A failed QVERIFY2 returns from tap only. The test is marked failed with the title as its
        // message, but the caller carries on.
        QVERIFY2(button, qPrintable(title));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ImageSelected recordInto(QList<QUrl> *urls) {
        // The lambda keeps the raw pointer, so the list must outlive every call of the completion;
        // each list here lives for the whole test.
        return [urls](const QUrl &url) { urls->append(url); };
    }
    void openWindow() {
        m_window = std::make_unique<kit::Window>();
        m_screen = new BaseViewController;
        m_window->setRootViewController(new NavigationController(m_screen));
        m_window->makeKeyAndVisible();
    }
    // A snapshot of the shown top-level widgets, used to tell whether an alert opened a window of
    // its own.
    static QList<QWidget *> visibleTopLevels() {
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                shown << widget;
        return shown;
    }
    void chooseFromSheet(const QString &action) {
        // The sheet is presented on m_screen, not on the root navigation controller, so
        // presentedAlert looks for it there.
        presentImagePicker(m_screen, recordInto(&m_picked));
        AlertController *sheet = presentedAlert();
        QVERIFY(sheet);
        tap(sheet, action);
    }

private Q_SLOTS:
    void initTestCase() { ShellFixture::initProcess(); }
    void init() {
        m_picked.clear();
        openWindow();
        // Both sources are set back to Authorized before each test because the denial rows change
        // them.
        ImagePicker::setAuthorizationStatus(Source::PhotoLibrary, Status::Authorized);
        ImagePicker::setAuthorizationStatus(Source::Camera, Status::Authorized);
    }
    void cleanup() {
        m_window.reset();
        // Clears any chooser a test has set, so the next test starts without one.
        ImagePicker::resetChooser();
    }

    // With isDefault false, the confirm action gets the Destructive style; the cancel action is
    // Default in both rows.
    void alertHasCancelThenConfirm_data() {
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<int>("confirmStyle");
        QTest::newRow("default") << true << int(AlertAction::Style::Default);
        QTest::newRow("destructive") << false << int(AlertAction::Style::Destructive);
    }
    void alertHasCancelThenConfirm() {
        QFETCH(bool, isDefault);
        QFETCH(int, confirmStyle);
        int confirmed = 0;
        showAlert(QStringLiteral("确定退出?"), QStringLiteral("说明"), QStringLiteral("确定"), isDefault,
                  [&] { ++confirmed; });
        // showAlert is given no screen, so the alert is looked for on the window's root view
        // controller.
        auto *alert =
            qobject_cast<AlertController *>(m_window->rootViewController()->presentedViewController());
        QVERIFY(alert);
        QCOMPARE(alert->alertTitle(), QStringLiteral("确定退出?"));
        QCOMPARE(alert->message(), QStringLiteral("说明"));
        // Cancel comes first and confirm second, so index 1 is the confirm action whose style
        // depends on isDefault.
        QCOMPARE(titles(alert), QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));
        QCOMPARE(int(alert->actions().at(1).style), confirmStyle);
        QCOMPARE(alert->actions().at(0).style, AlertAction::Style::Default);
        tap(alert, QStringLiteral("确定"));
        QCOMPARE(confirmed, 1);
    }

    void cancelOnlyCloses() {
        int confirmed = 0;
        // std::nullopt gives an alert with no message.
        showAlert(QStringLiteral("标题"), std::nullopt, QStringLiteral("确定"), true, [&] { ++confirmed; });
        auto *alert =
            qobject_cast<AlertController *>(m_window->rootViewController()->presentedViewController());
        QVERIFY(alert);
        tap(alert, QStringLiteral("取消"));
        QCOMPARE(confirmed, 0);
        // The alert may not be gone at once, so the check is retried until it is.
        QTRY_VERIFY(!m_window->rootViewController()->presentedViewController());
    }

    void alertOnMainWaitsForTheEventLoop() {
        showAlertOnMain(QStringLiteral("稍后"), std::nullopt, QStringLiteral("设置"), true,
                        &openAppSettingsHandler);
        // Right after the call nothing is presented yet; the alert appears only once the event
        // loop has run.
        QVERIFY(!m_window->rootViewController()->presentedViewController());
        QTRY_VERIFY(
            qobject_cast<AlertController *>(m_window->rootViewController()->presentedViewController()));
    }

    // With no key window, showAlert must open no top-level widget and never call its handler.
    void noKeyWindowShowsNothing() {
        m_window.reset();
        QVERIFY(!kit::Application::shared()->keyWindow());
        const QList<QWidget *> shownBefore = visibleTopLevels();
        int confirmed = 0;
        showAlert(QStringLiteral("标题"), std::nullopt, QStringLiteral("确定"), true, [&] { ++confirmed; });
        QCOMPARE(visibleTopLevels(), shownBefore);
        // Nor is the alert kept for later: the next window opens with nothing on it.
        openWindow();
        QVERIFY(!m_window->rootViewController()->presentedViewController());
        QVERIFY(!m_screen->presentedViewController());
        QCOMPARE(confirmed, 0);
    }

    void pickerSheetActions() {
        // An empty completion still shows the sheet.
        presentImagePicker(m_screen, {});
        AlertController *sheet = presentedAlert();
        QVERIFY(sheet);
        QCOMPARE(sheet->preferredStyle(), AlertController::Style::ActionSheet);
        QCOMPARE(titles(sheet),
                 QStringList({QStringLiteral("拍照"), QStringLiteral("从相册选择"), QStringLiteral("取消")}));
        // The third and last action must have the Cancel style.
        QCOMPARE(sheet->actions().at(2).style, AlertAction::Style::Cancel);
    }

    void albumPicksAFile() {
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/id-front.jpg"));
        // The album action will get this local file URL.
        ImagePicker::setChooser([file] { return file; });
        chooseFromSheet(QStringLiteral("从相册选择"));
        QTRY_COMPARE(m_picked, QList<QUrl>{file});
        QTRY_VERIFY(!m_screen->presentedViewController()); // the picker went away
    }

    void cancelledPickerCallsNoCompletion() {
        // An empty URL closes the picker but must not call the completion.
        ImagePicker::setChooser([] { return QUrl(); });
        chooseFromSheet(QStringLiteral("从相册选择"));
        QTRY_VERIFY(!m_screen->presentedViewController());
        QVERIFY(m_picked.isEmpty());
    }

    void newSheetReplacesTheCompletion() {
        QList<QUrl> earlier;
        // The first sheet's completion writes to a local list; after it is cancelled and a second
        // sheet picks a file, only m_picked may receive the file.
        presentImagePicker(m_screen, recordInto(&earlier));
        tap(presentedAlert(), QStringLiteral("取消"));
        QTRY_VERIFY(!m_screen->presentedViewController());
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/id-back.jpg"));
        ImagePicker::setChooser([file] { return file; });
        chooseFromSheet(QStringLiteral("从相册选择"));
        QTRY_COMPARE(m_picked, QList<QUrl>{file});
        QVERIFY(earlier.isEmpty());
    }

    void refusedPermissionOffersTheSettings_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("title");
        QTest::newRow("camera") << QStringLiteral("拍照") << int(Source::Camera)
                                << QStringLiteral("相机不能访问，不能选择图片");
        QTest::newRow("album") << QStringLiteral("从相册选择") << int(Source::PhotoLibrary)
                               << QStringLiteral("相册不能访问，请添加权限");
    }
    void refusedPermissionOffersTheSettings() {
        QFETCH(QString, action);
        QFETCH(int, source);
        QFETCH(QString, title);
        // Both the current status and the answer to a new permission request are Denied, so asking
        // again cannot grant access.
        ImagePicker::setAuthorizationStatus(Source(source), Status::Denied);
        ImagePicker::setRequestAnswer(Source(source), Status::Denied);
        chooseFromSheet(action);
        AlertController *alert = nullptr;
        QTRY_VERIFY((alert = qobject_cast<AlertController *>(
                         m_window->rootViewController()->presentedViewController())));
        QCOMPARE(alert->alertTitle(), title);
        QCOMPARE(titles(alert), QStringList({QStringLiteral("取消"), QStringLiteral("设置")}));
        tap(alert,
            QStringLiteral("设置")); // the desktop has no settings page: nothing happens, nothing breaks
        QTRY_VERIFY(!m_window->rootViewController()->presentedViewController());
        // init resets only the status, not the request answer, so the answer is set back to
        // Authorized here.
        ImagePicker::setRequestAnswer(Source(source), Status::Authorized);
    }

    void cameraWithoutADeviceSaysSoAndPresentsNothing() {
        // The test needs a machine with no camera and fails at once if one is found.
        QVERIFY(!ImagePicker::isSourceTypeAvailable(Source::Camera));
        chooseFromSheet(QStringLiteral("拍照"));
        // Counts only overlays that show both the no-camera text and the failure image, so exactly
        // one such toast is required, not just any overlay.
        const auto cameraToasts = [this] {
            int count = 0;
            for (ProgressHUD *hud : ProgressHUD::overlaysOn(m_window.get()))
                count += hud->text() == QStringLiteral("本设备没有相机，请从相册选择") &&
                         hud->imageName() == QStringLiteral("ProgressFailure");
            return count;
        };
        QTRY_COMPARE(cameraToasts(), 1);
        // After the toast nothing may be presented, either on the screen or on the root.
        QVERIFY(!m_screen->presentedViewController());
        QVERIFY(!m_window->rootViewController()->presentedViewController());
        QVERIFY(m_picked.isEmpty());
    }
};

QTEST_MAIN(TestScreenExtension)
#include "tst_ScreenExtension.moc"
