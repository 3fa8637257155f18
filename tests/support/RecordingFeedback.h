#pragma once

#include "app/network/RequestFeedback.h"
#include "app/network/WaitOverlay.h"

#include <QStringList>

// Records what the reply handling shows, in order: "hide" when a request hides the overlay of
// waitOverlay(), "text|image" for a toast.
// Installs itself as the shared feedback for its lifetime.
class RecordingFeedback : public RequestFeedback {
public:
    RecordingFeedback() { RequestFeedback::setShared(this); }
    ~RecordingFeedback() override { RequestFeedback::setShared(nullptr); }

    // A stand-in for a wait overlay on screen; its owner must not outlive this recorder.
    WaitOverlay waitOverlay() {
        return WaitOverlay([this] { events.append(QStringLiteral("hide")); });
    }
    void showToast(const QString &text, const QString &imageName) override {
        events.append(text + u'|' + imageName);
        toasts.append(text + u'|' + imageName);
    }
    void clear() {
        events.clear();
        toasts.clear();
    }

    QStringList events;
    QStringList toasts;
};
