#pragma once

#include "app/network/WaitOverlay.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace kit {
class Window;
}

// The window that overlays go on: the front-most visible key window of normal level or above, on any
// screen, or nullptr.
kit::Window *visibleKeyWindow();

// The app's one overlay for waiting and for short results, drawn in the window's overlay layer. A wait
// overlay (spinner, no image) blocks input to the window until it is hidden; a toast (with an image such as
// "ProgressSuccess" or "ProgressFailure") lets input through and is hidden by its caller after a delay.
class ProgressHUD : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Indeterminate, CustomView, Text };

    // Puts a new overlay on visibleKeyWindow(); nullptr when no window qualifies. A non-empty imageName
    // switches to the custom-view mode with that image.
    static ProgressHUD *show(const QString &text, const QString &imageName = {},
                             Mode mode = Mode::Indeterminate);
    static ProgressHUD *showOn(kit::Window *window, const QString &text, const QString &imageName = {},
                               Mode mode = Mode::Indeterminate);
    // A wait overlay for one request, as a handle that hides exactly this overlay (animated), however many
    // others have come up since; an empty handle when no window qualifies.
    static WaitOverlay showWaitOverlay(const QString &text);

    // Hides the most recent wait overlay on the window (never a toast, which leaves on its own timer).
    // False when there is none or the window is null.
    static bool hideForWindow(kit::Window *window, bool animated = true);
    // Overlays on the window that are not hiding, oldest first.
    static QList<ProgressHUD *> overlaysOn(const kit::Window *window);

    ~ProgressHUD() override;

    // Removes the overlay from its window (fading out when animations are on) and deletes it.
    void hideHUD(bool animated = true);
    void hideAfter(double seconds, bool animated = true);

    QString text() const;
    QString imageName() const { return m_imageName; }
    Mode mode() const { return m_mode; }
    bool isWaitOverlay() const { return m_mode == Mode::Indeterminate; }
    bool isHiding() const { return m_hiding; }

Q_SIGNALS:
    void hidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ProgressHUD(kit::Window *window, const QString &text, const QString &imageName, Mode mode);
    void buildBezel(const QString &text);
    QWidget *makeIndicator();
    void finishHiding();

    QPointer<kit::Window> m_window;
    QWidget *m_bezel = nullptr;
    QLabel *m_label = nullptr;
    QString m_imageName;
    Mode m_mode;
    bool m_hiding = false;
};
