/*
 * Drives the app's window as a tester would, and throws TourFailure when something does not happen
 * in time. Waits poll a condition while running the event loop, so timers and animations keep
 * going. Controls are found by object name among the visible, enabled widgets, then clicked or
 * typed into. Helpers move through the tab bar's navigation stacks and log in on the member
 * centre. Each tap first tells the optional KeyWalk which control opened the screen, and each
 * screenshot is followed by a key walk of that screen.
 */
#include "TourDriver.h"

#include "KeyWalk.h"

#include "app/model/UserAccount.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QThread>

TourDriver::TourDriver(QWidget *window, const QDir &outDir) : m_window(window), m_outDir(outDir) {}

// A condition that already holds returns at once; otherwise events are processed for up to 50 ms,
// then the loop sleeps 10 ms before checking again.
void TourDriver::waitFor(const std::function<bool()> &condition, const QString &what, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            throw TourFailure(QStringLiteral("timed out waiting for %1").arg(what).toStdString());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Unlike waitFor, this always runs the full time, so deferred work and short animations can
// finish.
void TourDriver::settle(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Widgets that share the name but are hidden or disabled are skipped; the first match in
// findChildren order wins.
QWidget *TourDriver::visibleChild(const QString &objectName) const {
    const auto candidates = m_window->findChildren<QWidget *>(objectName);
    for (QWidget *widget : candidates)
        if (widget->isVisibleTo(m_window) && widget->isEnabled())
            return widget;
    return nullptr;
}

QWidget *TourDriver::find(const QString &objectName, int timeoutMs) {
    QWidget *found = nullptr;
    // The lambda stores the widget seen by the last check, so the one returned is the one that met
    // the condition.
    waitFor([&] { return (found = visibleChild(objectName)) != nullptr; },
            QStringLiteral("\"%1\"").arg(objectName), timeoutMs);
    return found;
}

void TourDriver::click(const QString &objectName) {
    // A tap during a slide or under a wait overlay is swallowed by the window, as on the phone: look for
    // the control once the window takes taps again (the leaving screen's controls are gone by then).
    kit::Window *window = kit::Window::of(m_window);
    // With no kit::Window above the widget there is nothing to wait for.
    waitFor([&] { return !window || !window->isInputBlocked(); }, QStringLiteral("the window to take taps"));
    QWidget *widget = find(objectName);
    if (m_keyWalk)
        m_keyWalk->touched(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    // Gives the tap's effects 300 ms to start before the next step.
    settle(300);
}

void TourDriver::willOpenFrom(QWidget *control) {
    if (m_keyWalk)
        m_keyWalk->touched(control);
}

void TourDriver::type(const QString &objectName, const QString &text) {
    auto *field = qobject_cast<QLineEdit *>(find(objectName));
    if (!field)
        throw TourFailure(QStringLiteral("\"%1\" is not a text field").arg(objectName).toStdString());
    field->setFocus(Qt::MouseFocusReason);
    // Selecting all and pressing Delete empties the field, so old text is replaced rather than
    // added to.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

kit::TabBarController *TourDriver::tabBar() const {
    auto *window = qobject_cast<kit::Window *>(m_window);
    auto *tabs = window ? qobject_cast<kit::TabBarController *>(window->rootViewController()) : nullptr;
    if (!tabs)
        throw TourFailure("the window's root is not the tab bar");
    return tabs;
}

void TourDriver::openTab(int index) {
    // Tab buttons are named "tab" plus their index, e.g. "tab4".
    click(QStringLiteral("tab%1").arg(index));
    kit::TabBarController *tabs = tabBar();
    waitFor([&] { return tabs->selectedIndex() == index; }, QStringLiteral("tab %1 to open").arg(index));
}

kit::NavigationController *TourDriver::selectedStack() const {
    return qobject_cast<kit::NavigationController *>(tabBar()->selectedViewController());
}

QObject *TourDriver::topViewController() const {
    kit::NavigationController *stack = selectedStack();
    return stack ? stack->topViewController() : nullptr;
}

int TourDriver::stackDepth() const {
    kit::NavigationController *stack = selectedStack();
    return stack ? int(stack->viewControllers().size()) : 0;
}

kit::NavigationController *TourDriver::openStack(int index) {
    openTab(index);
    kit::NavigationController *stack = selectedStack();
    if (!stack)
        throw TourFailure(QStringLiteral("tab %1 has no navigation stack").arg(index).toStdString());
    return stack;
}

void TourDriver::logInOnMemberCentre(const QString &user, const QString &password) {
    // A pushed screen hides the tab bar: back to the selected tab's root first, so the tab can be tapped.
    if (kit::NavigationController *stack = selectedStack())
        stack->popToRootViewControllerAnimated(false);
    // Tab 4 is taken as the member centre, and its stack is popped to its root.
    openStack(4)->popToRootViewControllerAnimated(false);
    const std::optional<UserAccount> account = UserAccount::load();
    // The road is already logged in as this user, so nothing needs doing.
    if (account && account->playerName == user)
        return;
    if (account) {
        click(QStringLiteral("footerView"));
        waitFor([] { return !UserAccount::load(); }, QStringLiteral("the logout"));
    }
    // With no account stored, the footer opens the login form.
    click(QStringLiteral("footerView"));
    type(QStringLiteral("userTextField"), user);
    type(QStringLiteral("pwdTextField"), password);
    click(QStringLiteral("loginBtn"));
    waitFor(
        [&] {
            const std::optional<UserAccount> now = UserAccount::load();
            // The wait ends only when the stored account has this user's name and the stack is
            // back at its root.
            return now && now->playerName == user && stackDepth() == 1;
        },
        QStringLiteral("%1 to be logged in on the member centre").arg(user));
    // The login's toast takes the first tap while it is up: let it leave before the road goes on.
    settle(2500);
}

QString TourDriver::shot(const QString &name) {
    // The counter is padded to two digits, so the third shot named "login" becomes "03-login.png".
    const QString path =
        m_outDir.filePath(QStringLiteral("%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name));
    if (!m_window->grab().save(path))
        throw TourFailure(QStringLiteral("could not write %1").arg(path).toStdString());
    // The key walk runs after the grab, so the picture shows the screen before any focus moves.
    if (m_keyWalk)
        m_keyWalk->walk(name);
    return path;
}
