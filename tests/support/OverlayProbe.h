#pragma once

#include "app/view/ProgressHUD.h"
#include "platform/ui/Window.h"

#include <QStringList>

// What a person sees of the wait overlay and toasts on a window.
namespace OverlayProbe {
inline QStringList overlayTexts(const kit::Window *window) {
    QStringList texts;
    for (ProgressHUD *hud : ProgressHUD::overlaysOn(window))
        texts << hud->text();
    return texts;
}
inline bool waitOverlayShown(const kit::Window *window) {
    for (ProgressHUD *hud : ProgressHUD::overlaysOn(window))
        if (hud->isWaitOverlay())
            return true;
    return false;
}
} // namespace OverlayProbe
