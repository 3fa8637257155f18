#pragma once

#include "platform/ui/ViewController.h"

#include <QUrl>

#include <functional>

namespace kit {

// Picks a picture from a source after the permission for it. On the desktop the photo library is a file
// chooser and no camera is available. The chooser is replaceable so that tests never open a dialog.
class ImagePicker : public ViewController {
    Q_OBJECT
public:
    enum class SourceType { Camera, PhotoLibrary };
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

    explicit ImagePicker(SourceType source = SourceType::PhotoLibrary, QObject *parent = nullptr);

    static bool isSourceTypeAvailable(SourceType source);
    static AuthorizationStatus authorizationStatus(SourceType source);
    // Answers true when access is (or becomes) authorised. The callback always runs later on the main
    // thread (queued), like the phone's answer moved to the main queue.
    static void requestAccess(SourceType source, std::function<void(bool granted)> callback);
    // Desktop stand-in for the person's choices: the status a source has now, and the answer a pending
    // request gets (Authorized by default).
    static void setAuthorizationStatus(SourceType source, AuthorizationStatus status);
    static void setRequestAnswer(SourceType source, AuthorizationStatus answer);

    // Runs when the picker shows; returns the picked file (file://) or an empty URL when cancelled.
    using Chooser = std::function<QUrl()>;
    static void setChooser(Chooser chooser);
    static void resetChooser();

    SourceType sourceType() const { return m_source; }

    // Called with the picked file's URL; the picker does not dismiss itself when a handler is set.
    void setFinishedHandler(std::function<void(ImagePicker *, const QUrl &)> handler) {
        m_finished = std::move(handler);
    }
    void setCancelledHandler(std::function<void(ImagePicker *)> handler) { m_cancelled = std::move(handler); }

    void viewDidAppear(bool animated) override;
    // Escape before the chooser opens cancels the picker, as an empty choice does.
    void performEscape() override;

private:
    void choose();
    void cancel();

    SourceType m_source;
    std::function<void(ImagePicker *, const QUrl &)> m_finished;
    std::function<void(ImagePicker *)> m_cancelled;
    bool m_chosen = false;
    bool m_answered = false;
};

// The desktop has no settings page per app: does nothing, logs once, and returns false.
bool openSystemSettings();

} // namespace kit
