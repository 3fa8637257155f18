#pragma once

#include "app/network/RequestFeedback.h"

// The response handling's feedback on screen: 2-second toasts of ProgressHUD.
class ProgressHUDFeedback : public RequestFeedback {
public:
    void showToast(const QString &text, const QString &imageName) override;

    static constexpr double toastSeconds = 2.0;
};
