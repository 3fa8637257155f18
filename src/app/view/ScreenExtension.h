#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QColor;

namespace kit {
class NavigationController;
class ScrollView;
class ViewController;
} // namespace kit

// Abilities every screen shares, whatever its base: the per-screen bar flags, the camera-or-album picker
// with its permission checks, the confirm alert and the way to the app's settings page.

// Per-screen flag keys.
inline constexpr const char *kIsHiddenNavigationBar = "isHiddenNavigationBar";
inline constexpr const char *kIsClearNavigationBarColor = "isClearNavigationBarColor";

// The navigation controller the screen sits in (through its parents only; a presenter's stack is not its
// own).
kit::NavigationController *enclosingNavigationController(const kit::ViewController *screen);

// Transparent bar while "isClearNavigationBarColor" is set, the bar's own colour otherwise.
void applyNavigationBarStyle(kit::ViewController *screen);
// What a plain or table screen does each time it is about to be shown: both bar flags.
void applyNavigationBarFlags(kit::ViewController *screen);

// The customer-service chat page, pushed on the screen's stack (nothing without one).
void pushChatPage(kit::ViewController *screen);
// The chat button on the right of the screen's bar; a tap calls `tapped`.
void addChatBarItem(kit::ViewController *screen, std::function<void()> tapped);

// The whole scroll view in the colour, its viewport included (a viewport fills with the Base role).
void setScrollBackgroundColor(kit::ScrollView *scrollView, const QColor &color);

using ImageSelected = std::function<void(const QUrl &fileUrl)>;
// The "拍照" / "从相册选择" / "取消" sheet over the screen; the completion replaces an earlier one, none
// removes it.
void presentImagePicker(kit::ViewController *screen, ImageSelected completion);
void openCamera(kit::ViewController *screen);
void openPhotoLibrary(kit::ViewController *screen);

// An alert with "取消" and the confirm action (destructive unless isDefault) on the key window's root screen.
void showAlert(const QString &title, const std::optional<QString> &message,
               const std::optional<QString> &confirmTitle, bool isDefault, std::function<void()> handler);
// The same alert, always on a later turn of the event loop.
void showAlertOnMain(const QString &title, const std::optional<QString> &message,
                     const std::optional<QString> &confirmTitle, bool isDefault,
                     std::function<void()> handler);

void openAppSettings();
// Usable directly as an alert action's handler.
inline void openAppSettingsHandler() {
    openAppSettings();
}
