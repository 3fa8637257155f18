/*
 * Holds the app-wide list of windows, the key window, the orientation and the active state in one
 * lazily created instance. Window, as a friend, reaches the private add, remove and key-window
 * setters. The active state comes in from QGuiApplication's applicationStateChanged or from tests
 * and goes out as signals. Orientation changes are also posted by name on the NotificationCenter.
 */
#include "platform/ui/Application.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/LiveObjects.h"
#include "platform/ui/Window.h"

#include <QGuiApplication>

namespace kit {

Application::Application(QObject *parent) : QObject(parent) {
    // Without a QGuiApplication, as in a core-only test, the state stays active and nothing feeds
    // it.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_active = gui->applicationState() == Qt::ApplicationActive;
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                &Application::applicationStateDidChange);
    }
}

void Application::applicationStateDidChange(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    // Going from inactive to active emits both willEnterForeground and frontChanged; going from
    // active to inactive emits only frontChanged; repeating the current state emits nothing.
    const bool returned = active && !m_active;
    const bool changed = active != m_active;
    m_active = active;
    if (returned)
        Q_EMIT willEnterForeground();
    if (changed)
        Q_EMIT frontChanged();
}

Application *Application::shared() {
    // Parented to the QCoreApplication so that it goes away with it (tests create one per binary).
    static QPointer<Application> instance;
    // The QPointer turns null when the QCoreApplication deletes the instance, so a later call
    // creates a fresh one.
    if (!instance)
        instance = new Application(QCoreApplication::instance());
    return instance;
}

QList<Window *> Application::windows() const {
    return liveObjects(m_windows);
}

Window *Application::keyWindow() const {
    return m_keyWindow;
}

void Application::setDeviceOrientation(Orientation orientation) {
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    Q_EMIT deviceOrientationChanged(orientation);
    NotificationCenter::defaultCenter().post(deviceOrientationDidChangeNotification());
}

QString Application::deviceOrientationDidChangeNotification() {
    return QStringLiteral("UIDeviceOrientationDidChangeNotification");
}

void Application::addWindow(Window *window) {
    m_windows.append(window);
}

void Application::removeWindow(Window *window) {
    m_windows.removeAll(window);
    // Windows that were destroyed without being removed leave null pointers behind; this clears
    // them out.
    m_windows.removeAll(nullptr);
    // Removing the key window leaves no key window, and keyWindowChanged is emitted with nullptr.
    if (m_keyWindow == window)
        setKeyWindow(nullptr);
}

void Application::setKeyWindow(Window *window) {
    if (m_keyWindow == window)
        return;
    m_keyWindow = window;
    Q_EMIT keyWindowChanged(window);
}

} // namespace kit
