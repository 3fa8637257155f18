#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kit {

class FocusRing;

// The app's one focus mark: a ring in Palette::focusMark() around the widget that has the keyboard focus,
// drawn above that widget's siblings, following it as it moves, is resized or scrolled. It shows while the
// member works with the keys (Tab, the arrows, Home, End, the page keys) and hides after a pointer press, as
// a desktop shows the focus of a keyboard user and not of every click. Mouse presses and screen readers pass
// through it. A widget that fills a screen (a screen's or a sheet's root view) is never ringed.
class FocusMark : public QObject {
    Q_OBJECT
public:
    // Installs the mark once per process; later calls return the same one. The kit's Window calls it.
    static FocusMark *install();
    // The installed mark, or nullptr.
    static FocusMark *shared();
    // A window whose own key events (those sent while nothing in it has the focus) may turn the mark on.
    void watch(QWidget *window);

    // The widget ringed now, or nullptr when no ring shows.
    QWidget *markedWidget() const;
    // The ring on screen, or nullptr (for tests and screenshots).
    QWidget *ring() const;
    // True after a key that moves the focus, false after a pointer press.
    bool isKeyboardMode() const { return m_keyboard; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusMark(QObject *parent);
    void follow(QWidget *widget);
    void setKeyboardMode(bool keyboard);
    void place();
    bool marks(const QWidget *widget) const;
    bool follows(const QObject *object) const;

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_windows;
    QPointer<FocusRing> m_ring;
    bool m_keyboard = false;
    bool m_placing = false;
};

} // namespace kit
