#pragma once

#include "platform/ui/Orientation.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace kit {

class Window;

// The app-wide state the phone platform keeps: its windows, the key window and the device orientation.
class Application : public QObject {
    Q_OBJECT
public:
    static Application *shared();

    // Windows in creation order (the last one is the front-most).
    QList<Window *> windows() const;
    Window *keyWindow() const;

    Orientation deviceOrientation() const { return m_orientation; }
    // Emits deviceOrientationChanged when the value changes.
    void setDeviceOrientation(Orientation orientation);

    // Name posted on the NotificationCenter together with the signal, for observers keyed by name.
    static QString deviceOrientationDidChangeNotification();

    // The app's state as the windowing system reports it (one of the app's windows active or not). Fed from
    // QGuiApplication; tests call it to play a trip to another app and back.
    void applicationStateDidChange(Qt::ApplicationState state);
    bool isActive() const { return m_active; }

Q_SIGNALS:
    void deviceOrientationChanged(kit::Orientation orientation);
    void keyWindowChanged(kit::Window *window);
    // The app is active again after being inactive: the member came back from another app (the browser).
    void willEnterForeground();
    // What the member sees may have changed: a screen appeared or disappeared (pushed, popped, presented,
    // dismissed, a tab switched), or the app became active or inactive.
    void frontChanged();

private:
    friend class Window;
    explicit Application(QObject *parent = nullptr);
    void addWindow(Window *window);
    void removeWindow(Window *window);
    void setKeyWindow(Window *window);

    QList<QPointer<Window>> m_windows;
    QPointer<Window> m_keyWindow;
    Orientation m_orientation = Orientation::Portrait;
    bool m_active = true;
};

} // namespace kit
