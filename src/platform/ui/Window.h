#pragma once

#include "platform/ui/FocusReturn.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

namespace kit {

class ViewController;

// The phone-sized top-level widget. Layers from bottom to top: the root controller's view, the views of
// presented controllers, and an overlay layer for the wait overlay and toasts.
class Window : public QWidget {
    Q_OBJECT
public:
    enum class Level { Normal = 0, Alert = 2000 };

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Takes ownership; the former root is deleted.
    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const;

    Level windowLevel() const { return m_level; }
    void setWindowLevel(Level level) { m_level = level; }

    // Portrait uses the screen bounds; landscape swaps width and height and reports the new device
    // orientation. Ctrl+R toggles it.
    void setLandscape(bool landscape);
    bool isLandscape() const { return m_landscape; }

    // Full-window layer above everything else; mouse input passes through it unless input is blocked.
    QWidget *overlayLayer() const { return m_overlayLayer; }
    // While any owner blocks (and is alive), the window ignores mouse and key input outside the overlay
    // layer.
    void setInputBlocked(const QObject *owner, bool blocked);
    bool isInputBlocked() const;

    // Window that shows the given widget, or nullptr.
    static Window *of(const QWidget *widget);

    // Where Tab and Shift+Tab go round, in the reading order of kit::focusorder: the front-most presented
    // view (a sheet or alert keeps the keys until it is dismissed), or the whole window.
    QWidget *focusScope() const;
    // A panel standing where the phone's keyboard would (a field's picker): while it shows, it is the focus
    // scope, in front of every sheet.
    void setInputPanel(QWidget *panel) { m_inputPanel = panel; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // Space, Return and Enter that the focused control leaves do what a tap does: a button's click, else
    // its screen reader's press action. A control that takes typed text keeps them.
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class ViewController;
    // Presented controllers' views stack above the root view and below the overlay layer.
    void addPresentedView(QWidget *view);
    // A presented view takes the keyboard focus when it has arrived, and gives it back to where it was when
    // it leaves.
    void focusPresentedView(QWidget *view);
    void presentedViewLeft(QWidget *view);
    void leaveHiddenFocus(QWidget *hidden);
    void leaveDeletedFocus(const QPointer<QWidget> &gone);
    void layoutLayers();
    void updateInputBlock();

    QPointer<ViewController> m_root;
    QWidget *m_overlayLayer = nullptr;
    QList<QPointer<const QObject>> m_blockers;
    struct Presented {
        QPointer<QWidget> view;
        FocusReturn focusBefore;
    };
    QList<Presented> m_presented;
    QPointer<QWidget> m_inputPanel;
    Level m_level = Level::Normal;
    bool m_landscape = false;
};

} // namespace kit
