/*
 * Free functions give any screen its navigation-bar look, the chat bar button, the scroll
 * background, a camera-or-album image picker and confirm alerts. The picker runs in steps.
 * presentImagePicker shows the sheet and stores the completion as a child object of the screen. A
 * sheet choice goes through openSource for permission, then presentPicker shows the platform
 * picker, and its finished handler looks the completion up on the screen again. QPointer guards at
 * each asynchronous step drop the work when the screen has been deleted meanwhile.
 */
#include "ScreenExtension.h"

#include "app/view/ProgressHUD.h"
#include "app/view/ScreenActions.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QPalette>
#include <QPointer>

namespace {
using kit::ImagePicker;

// Object name that marks the completion holder among the screen's direct children; there is at
// most one, since attachImageSelected deletes the previous one before adding.
const QString imageSelectedKey = QStringLiteral("imageSelected");

// The picker completion lives on the screen itself, so it goes away with the screen.
class ImageSelectedHolder : public QObject {
public:
    // Parented to the screen, so Qt deletes it, and the completion it holds, along with the
    // screen.
    ImageSelectedHolder(ImageSelected completion, QObject *screen)
        : QObject(screen), completion(std::move(completion)) {
        setObjectName(imageSelectedKey);
    }
    ImageSelected completion;
};

// Searches direct children only; null when no completion is attached, or when the child with that
// name is not a holder.
ImageSelectedHolder *imageSelectedHolder(const kit::ViewController *screen) {
    return dynamic_cast<ImageSelectedHolder *>(
        screen->findChild<QObject *>(imageSelectedKey, Qt::FindDirectChildrenOnly));
}

// Deleting the old holder first keeps the lookup unambiguous; an empty completion leaves the
// screen with none, so a later picked image is ignored.
void attachImageSelected(kit::ViewController *screen, ImageSelected completion) {
    delete imageSelectedHolder(screen);
    if (completion)
        new ImageSelectedHolder(std::move(completion), screen);
}

void presentPicker(kit::ViewController *screen, ImagePicker::SourceType source) {
    // An unavailable photo library returns silently; only the camera case gets a toast.
    if (!ImagePicker::isSourceTypeAvailable(source)) {
        // Said rather than nothing happening: the desktop has no camera.
        if (source == ImagePicker::SourceType::Camera)
            if (ProgressHUD *toast = ProgressHUD::show(QStringLiteral("本设备没有相机，请从相册选择"),
                                                       QStringLiteral("ProgressFailure")))
                toast->hideAfter(2.0);
        return;
    }
    auto *picker = new ImagePicker(source);
    const QPointer<kit::ViewController> presenter(screen);
    // The picker is dismissed first on every finish; an empty URL or a deleted screen then ends
    // it. The completion is looked up now rather than captured, so it is whichever one is attached
    // when the picker finishes.
    picker->setFinishedHandler([presenter](ImagePicker *done, const QUrl &fileUrl) {
        done->dismiss(true);
        if (fileUrl.isEmpty() || !presenter)
            return;
        if (ImageSelectedHolder *holder = imageSelectedHolder(presenter))
            holder->completion(fileUrl);
    });
    picker->setCancelledHandler([](ImagePicker *cancelled) { cancelled->dismiss(true); });
    screen->present(picker, true);
}

// Permission first, then the picker; a refusal offers the way to the settings page.
void openSource(kit::ViewController *screen, ImagePicker::SourceType source, const QString &refusedTitle) {
    if (ImagePicker::authorizationStatus(source) == ImagePicker::AuthorizationStatus::Authorized) {
        presentPicker(screen, source);
        return;
    }
    const QPointer<kit::ViewController> presenter(screen);
    // The refusal alert goes through showAlertOnMain, so it appears on a later turn of the event
    // loop whether or not the screen still exists; its confirm button opens the settings page.
    ImagePicker::requestAccess(source, [presenter, source, refusedTitle](bool granted) {
        if (granted) {
            if (presenter)
                presentPicker(presenter, source);
            return;
        }
        showAlertOnMain(refusedTitle, std::nullopt, QStringLiteral("设置"), true, &openAppSettings);
    });
}
} // namespace

// Starts at the parent, so a screen that is itself a navigation controller is not returned for
// itself; walks up to the first navigation controller or to the top.
kit::NavigationController *enclosingNavigationController(const kit::ViewController *screen) {
    for (kit::ViewController *parent = screen ? screen->parentViewController() : nullptr; parent;
         parent = parent->parentViewController()) {
        if (auto *navigation = qobject_cast<kit::NavigationController *>(parent))
            return navigation;
    }
    return nullptr;
}

void applyNavigationBarStyle(kit::ViewController *screen) {
    if (kit::NavigationController *navigation = enclosingNavigationController(screen))
        navigation->navigationBar()->setBackgroundImageEmpty(
            screen->associatedBool(kIsClearNavigationBarColor));
}

void applyNavigationBarFlags(kit::ViewController *screen) {
    kit::NavigationController *navigation = enclosingNavigationController(screen);
    if (!navigation)
        return;
    // Hidden or shown without animation, then the bar's background follows the clear flag.
    navigation->setNavigationBarHidden(screen->associatedBool(kIsHiddenNavigationBar), false);
    applyNavigationBarStyle(screen);
}

void pushChatPage(kit::ViewController *screen) {
    ScreenActions::openChat(screen);
}

void addChatBarItem(kit::ViewController *screen, std::function<void()> tapped) {
    auto *item =
        new kit::BarButtonItem(kit::Images::icon(QStringLiteral("tabBarServiceSelected")), std::move(tapped));
    item->setAccessibleName(QStringLiteral("客服"));
    screen->navigationItem()->setRightBarButtonItem(item);
}

void setScrollBackgroundColor(kit::ScrollView *scrollView, const QColor &color) {
    scrollView->setBackgroundColor(color);
    QPalette palette = scrollView->viewport()->palette();
    palette.setColor(QPalette::Base, color);
    scrollView->viewport()->setPalette(palette);
}

void presentImagePicker(kit::ViewController *screen, ImageSelected completion) {
    // With a blank title and message, the sheet shows only the three actions; each action captures
    // the screen through a QPointer, since the sheet may outlive it.
    auto *sheet = new kit::AlertController(QString(), QString(), kit::AlertController::Style::ActionSheet);
    const QPointer<kit::ViewController> presenter(screen);
    sheet->addAction({QStringLiteral("拍照"), kit::AlertAction::Style::Default, [presenter] {
                          if (presenter)
                              openCamera(presenter);
                      }});
    sheet->addAction({QStringLiteral("从相册选择"), kit::AlertAction::Style::Default, [presenter] {
                          if (presenter)
                              openPhotoLibrary(presenter);
                      }});
    sheet->addAction({QStringLiteral("取消"), kit::AlertAction::Style::Cancel, {}});
    screen->present(sheet, true);
    // Attached once the sheet is up, before any of its actions can be tapped, so a picked image
    // reaches this completion.
    attachImageSelected(screen, std::move(completion));
}

void openCamera(kit::ViewController *screen) {
    openSource(screen, ImagePicker::SourceType::Camera, QStringLiteral("相机不能访问，不能选择图片"));
}

void openPhotoLibrary(kit::ViewController *screen) {
    openSource(screen, ImagePicker::SourceType::PhotoLibrary, QStringLiteral("相册不能访问，请添加权限"));
}

void showAlert(const QString &title, const std::optional<QString> &message,
               const std::optional<QString> &confirmTitle, bool isDefault, std::function<void()> handler) {
    // Without a key window or a root screen nothing is shown and the handler is never called.
    kit::Window *window = kit::Application::shared()->keyWindow();
    kit::ViewController *root = window ? window->rootViewController() : nullptr;
    if (!root)
        return;
    auto *alert = new kit::AlertController(title, message.value_or(QString()));
    // The cancel action carries no handler; a missing confirmTitle gives the confirm button an
    // empty text.
    alert->addAction({QStringLiteral("取消"), kit::AlertAction::Style::Default, {}});
    alert->addAction({confirmTitle.value_or(QString()),
                      isDefault ? kit::AlertAction::Style::Default : kit::AlertAction::Style::Destructive,
                      std::move(handler)});
    root->present(alert, false);
}

void showAlertOnMain(const QString &title, const std::optional<QString> &message,
                     const std::optional<QString> &confirmTitle, bool isDefault,
                     std::function<void()> handler) {
    // A queued call with the application object as context runs on the application's thread once
    // control returns to the event loop; the captured copies keep the arguments alive until then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [=] { showAlert(title, message, confirmTitle, isDefault, handler); },
        Qt::QueuedConnection);
}

void openAppSettings() {
    kit::openSystemSettings();
}
