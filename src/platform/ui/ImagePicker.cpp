/*
 * Runs the desktop picture picker and a per-source permission model. The statuses and request
 * answers sit in one process-wide table per kind, keyed by the source. requestAccess settles an
 * undetermined status from the answer and reports the result on a later event loop turn. A picker
 * runs the chooser once, queued after it first appears. A URL goes to the finished handler; an
 * empty one, or escape first, goes to cancel. Without a handler the picker dismisses itself, and
 * m_answered makes sure only one of these ever answers.
 */
#include "platform/ui/ImagePicker.h"

#include "platform/ui/ViewStyle.h"

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcKitPicker, "tavrix.kit.picker")

namespace kit {

namespace {
// status is what authorizationStatus reports; answer is what an undetermined status turns into on
// the next requestAccess.
struct Permissions {
    QHash<int, ImagePicker::AuthorizationStatus> status;
    QHash<int, ImagePicker::AuthorizationStatus> answer;
};

Permissions &permissions() {
    static Permissions p;
    return p;
}

QUrl chooseWithDialog() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getOpenFileUrl(nullptr, QStringLiteral("从相册选择"), QUrl::fromLocalFile(pictures),
                                       QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
}

ImagePicker::Chooser &chooser() {
    static ImagePicker::Chooser c = chooseWithDialog;
    return c;
}
} // namespace

ImagePicker::ImagePicker(SourceType source, QObject *parent) : ViewController(parent), m_source(source) {
    setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
}

bool ImagePicker::isSourceTypeAvailable(SourceType source) {
    // The desktop build links no camera support; the photo library is the file system.
    return source == SourceType::PhotoLibrary;
}

ImagePicker::AuthorizationStatus ImagePicker::authorizationStatus(SourceType source) {
    return permissions().status.value(int(source), AuthorizationStatus::NotDetermined);
}

void ImagePicker::setAuthorizationStatus(SourceType source, AuthorizationStatus status) {
    permissions().status.insert(int(source), status);
}

void ImagePicker::setRequestAnswer(SourceType source, AuthorizationStatus answer) {
    permissions().answer.insert(int(source), answer);
}

void ImagePicker::requestAccess(SourceType source, std::function<void(bool)> callback) {
    // Only an undetermined status takes the answer, so a status already set stays. With neither
    // set, the status becomes Authorized and the callback gets true.
    if (authorizationStatus(source) == AuthorizationStatus::NotDetermined)
        setAuthorizationStatus(source,
                               permissions().answer.value(int(source), AuthorizationStatus::Authorized));
    const bool granted = authorizationStatus(source) == AuthorizationStatus::Authorized;
    // Queued on the application, so the callback never runs inside requestAccess itself, even when
    // nothing had to be decided.
    QTimer::singleShot(0, qApp, [callback = std::move(callback), granted] {
        if (callback)
            callback(granted);
    });
}

void ImagePicker::setChooser(Chooser c) {
    // An empty chooser falls back to the dialog, so chooser()() never calls an empty function.
    chooser() = c ? std::move(c) : Chooser(chooseWithDialog);
}

void ImagePicker::resetChooser() {
    chooser() = chooseWithDialog;
}

void ImagePicker::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (m_chosen)
        return;
    // Set before queueing, so a later appearance does not open the chooser a second time.
    m_chosen = true;
    // Outside the appearance callback, so that a modal file dialog never runs inside a transition.
    QTimer::singleShot(0, this, &ImagePicker::choose);
}

void ImagePicker::performEscape() {
    if (!m_answered)
        cancel();
}

void ImagePicker::cancel() {
    m_answered = true;
    if (m_cancelled)
        m_cancelled(this);
    else
        dismiss(true);
}

void ImagePicker::choose() {
    if (m_answered)
        return;
    // The dialog runs its own event loop, so the picker may be destroyed or cancelled by escape
    // before it returns. Both are checked right after.
    QPointer<ImagePicker> self = this;
    // A source that is not available is treated like an empty choice and cancels.
    const QUrl url = isSourceTypeAvailable(m_source) ? chooser()() : QUrl();
    if (!self || m_answered)
        return;
    if (url.isEmpty())
        return cancel();
    m_answered = true;
    if (m_finished)
        m_finished(this, url);
    else
        dismiss(true);
}

bool openSystemSettings() {
    static bool logged = false;
    if (!logged) {
        logged = true;
        qCInfo(lcKitPicker) << "the desktop has no system settings page for the app";
    }
    return false;
}

} // namespace kit
