#pragma once

#include <QDir>
#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>

class KeyWalk;

namespace kit {
class NavigationController;
class TabBarController;
} // namespace kit

// Drives the app's window as a person would and saves a picture of each screen; any step that cannot be
// done ends the tour with a TourFailure.
class TourFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TourDriver {
public:
    TourDriver(QWidget *window, const QDir &outDir);

    void waitFor(const std::function<bool()> &condition, const QString &what, int timeoutMs = 15000);
    void settle(int ms);
    // The visible widget of that object name inside the window.
    QWidget *find(const QString &objectName, int timeoutMs = 15000);
    void click(const QString &objectName);
    // A control the road opens a sheet or panel from without a tap (a long press, a call): the keyboard walk
    // gives the focus back there when the sheet closes.
    void willOpenFrom(QWidget *control);
    void type(const QString &objectName, const QString &text);
    // The app's tab bar, the root of the window.
    kit::TabBarController *tabBar() const;
    // Taps the tab and waits until it is selected.
    void openTab(int index);
    // The navigation stack of the selected tab, or null when that tab holds none.
    kit::NavigationController *selectedStack() const;
    // How many screens the selected tab's stack holds (0 without a stack).
    int stackDepth() const;
    // The selected tab's top screen once it is a `Screen`.
    template <typename Screen> Screen *topScreen(const QString &what, int timeoutMs = 15000);
    // Opens the tab and returns its navigation stack; a tab without one ends the tour.
    kit::NavigationController *openStack(int index);
    // The member-centre tab at its root with `user` logged in; another member is logged out first. The roads
    // of the money and account screens start here.
    void logInOnMemberCentre(const QString &user, const QString &password);
    // Saves the window as NN-name.png and returns its path.
    QString shot(const QString &name);

    int shotCount() const { return m_shots; }
    // With a walk, each screen shot is also walked by the keyboard alone.
    void setKeyWalk(KeyWalk *walk) { m_keyWalk = walk; }

private:
    QObject *topViewController() const;
    QWidget *visibleChild(const QString &objectName) const;

    QWidget *m_window;
    QDir m_outDir;
    int m_shots = 0;
    KeyWalk *m_keyWalk = nullptr;
};

template <typename Screen> Screen *TourDriver::topScreen(const QString &what, int timeoutMs) {
    Screen *screen = nullptr;
    waitFor(
        [&] {
            QObject *top = topViewController();
            return (screen = qobject_cast<Screen *>(top)) != nullptr;
        },
        what, timeoutMs);
    return screen;
}
