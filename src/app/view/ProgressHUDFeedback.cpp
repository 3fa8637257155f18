/*
 * Shows a toast through ProgressHUD and schedules its hiding after toastSeconds; nothing happens
 * when no window qualifies.
 */
#include "ProgressHUDFeedback.h"

#include "ProgressHUD.h"

void ProgressHUDFeedback::showToast(const QString &text, const QString &imageName) {
    if (ProgressHUD *toast = ProgressHUD::show(text, imageName))
        toast->hideAfter(toastSeconds);
}
