#pragma once

#include <QString>

// What the response handling shows the member. The request layer knows no widgets: start-up wires the wait
// overlay and toasts in here, tests may wire a recorder.
class RequestFeedback {
public:
    virtual ~RequestFeedback() = default;

    // Hides the most recent wait overlay of the key window, animated; nothing when there is none.
    virtual void hideWaitOverlay() = 0;
    // A 2-second toast with the image "ProgressSuccess" or "ProgressFailure".
    virtual void showToast(const QString &text, const QString &imageName) = 0;

    static RequestFeedback &shared();
    // Not owned; nullptr restores the silent default.
    static void setShared(RequestFeedback *feedback);
};
