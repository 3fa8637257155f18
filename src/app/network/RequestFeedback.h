#pragma once

#include <QString>

// What the response handling shows the member. The request layer knows no widgets: start-up wires the toasts
// in here, tests may wire a recorder. Wait overlays are not here: each request hides the one its caller
// raised for it (WaitOverlay).
class RequestFeedback {
public:
    virtual ~RequestFeedback() = default;

    // A 2-second toast with the image "ProgressSuccess" or "ProgressFailure".
    virtual void showToast(const QString &text, const QString &imageName) = 0;

    static RequestFeedback &shared();
    // Not owned; nullptr restores the silent default.
    static void setShared(RequestFeedback *feedback);
};
