#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/FocusMark.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

namespace kit {

namespace {
bool isKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// Return and Enter submit what the field belongs to: under a block that would send a request a second time.
bool isTypingKey(const QEvent *event) {
    if (!isKeyEvent(event->type()))
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key != Qt::Key_Return && key != Qt::Key_Enter;
}

bool isEscape(const QEvent *event) {
    return isKeyEvent(event->type()) && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

bool holds(const QWidget *scope, const QWidget *widget) {
    return widget == scope || scope->isAncestorOf(widget);
}

// What a tap on the focused control does, as its screen reader's press; false when it has none.
bool press(QWidget *widget) {
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->click();
        return true;
    }
    if (!focusorder::hasPressAction(widget))
        return false;
    QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    return true;
}
} // namespace

Window::Window(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("window"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(Screen::bounds().toSize());
    setFixedSize(Screen::bounds().toSize());

    m_overlayLayer = new QWidget(this);
    m_overlayLayer->setObjectName(QStringLiteral("overlayLayer"));
    m_overlayLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlayLayer->setGeometry(rect());

    auto *rotate = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(rotate, &QShortcut::activated, this, [this] { setLandscape(!m_landscape); });

    // A widget given the focus while hidden (in a closed panel) would say to a screen reader that it has it:
    // unless it shows by the time the event loop turns, the focus goes to the first stop. A widget deleted
    // with the focus leaves it on nothing, where no key reaches: unless something takes it by then, the
    // first stop does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!now && old && old->window() == this) {
            QMetaObject::invokeMethod(
                this, [this, gone = QPointer<QWidget>(old)] { leaveDeletedFocus(gone); },
                Qt::QueuedConnection);
            return;
        }
        if (!now || now->window() != this || now->isVisible())
            return;
        QMetaObject::invokeMethod(
            this, [this, hidden = QPointer<QWidget>(now)] { leaveHiddenFocus(hidden); },
            Qt::QueuedConnection);
    });

    Application::shared()->addWindow(this);
    if (FocusMark *mark = FocusMark::install())
        mark->watch(this);
}

Window::~Window() {
    // Widgets dying with the window give up the focus after this body: the window must not hear it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    qApp->removeEventFilter(this);
    if (auto *app = Application::shared())
        app->removeWindow(this);
    delete m_root;
    // Blockers that are our own children die after this body; they must not call back into a dying window.
    for (const auto &blocker : std::as_const(m_blockers))
        if (blocker)
            disconnect(blocker, nullptr, this, nullptr);
    m_blockers.clear();
}

void Window::makeKeyAndVisible() {
    show();
    activateWindow();
    Application::shared()->setKeyWindow(this);
    if (m_root && !m_root->isVisible()) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

ViewController *Window::rootViewController() const {
    return m_root;
}

bool Window::isKeyWindow() const {
    return Application::shared()->keyWindow() == this;
}

void Window::setRootViewController(ViewController *controller) {
    if (m_root == controller)
        return;
    ViewController *old = m_root;
    const bool shown = isVisible();
    m_root = controller;
    if (controller) {
        controller->setParent(this);
        QWidget *view = controller->view();
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
        view->lower();
        if (shown)
            controller->beginAppearanceTransition(true, false);
    }
    if (old) {
        if (old->isVisible())
            old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
        old->deleteLater();
        if (old->isViewLoaded())
            old->view()->hide();
    }
    if (controller && shown)
        controller->endAppearanceTransition();
    m_overlayLayer->raise();
}

void Window::setLandscape(bool landscape) {
    if (m_landscape == landscape)
        return;
    m_landscape = landscape;
    const QSize portrait = Screen::bounds().toSize();
    setFixedSize(landscape ? portrait.transposed() : portrait);
    Application::shared()->setDeviceOrientation(landscape ? Orientation::LandscapeLeft
                                                          : Orientation::Portrait);
}

void Window::setInputBlocked(const QObject *owner, bool blocked) {
    m_blockers.removeAll(nullptr);
    m_blockers.removeAll(owner);
    if (blocked) {
        m_blockers.append(owner);
        // A destroyed owner must not leave the window blocked.
        connect(owner, &QObject::destroyed, this, &Window::updateInputBlock, Qt::UniqueConnection);
    }
    updateInputBlock();
}

bool Window::isInputBlocked() const {
    for (const auto &blocker : m_blockers)
        if (blocker)
            return true;
    return false;
}

void Window::updateInputBlock() {
    m_blockers.removeAll(nullptr);
    const bool blocked = isInputBlocked();
    m_overlayLayer->setAttribute(Qt::WA_TransparentForMouseEvents, !blocked);
    if (blocked)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

Window *Window::of(const QWidget *widget) {
    return widget ? qobject_cast<Window *>(widget->window()) : nullptr;
}

QWidget *Window::focusScope() const {
    if (m_inputPanel && m_inputPanel->isVisible())
        return m_inputPanel;
    for (auto it = m_presented.crbegin(); it != m_presented.crend(); ++it)
        if (it->view && it->view->isVisible())
            return it->view;
    return const_cast<Window *>(this);
}

bool Window::focusNextPrevChild(bool next) {
    QWidget *scope = focusScope();
    QWidget *from = QApplication::focusWidget();
    if (!from || from->window() != this)
        from = scope;
    QWidget *to = focusorder::nextTabStop(scope, from, next);
    if (!to) {
        // A hidden widget that had the focus keeps none when there is nowhere to go.
        if (from != scope && !from->isVisible())
            from->clearFocus();
        return false;
    }
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (QWidget *focused = QApplication::focusWidget())
        focusorder::scrollIntoView(focused);
    return true;
}

void Window::leaveHiddenFocus(QWidget *hidden) {
    if (!hidden || !hidden->hasFocus() || hidden->isVisible())
        return;
    if (!focusorder::focusFirstStop(focusScope()))
        hidden->clearFocus();
}

void Window::leaveDeletedFocus(const QPointer<QWidget> &gone) {
    if (!gone && !QApplication::focusWidget() && isActiveWindow())
        focusorder::focusFirstStop(focusScope());
}

void Window::keyPressEvent(QKeyEvent *event) {
    QWidget *focused = QApplication::focusWidget();
    if (focusorder::isPressKey(event) && !event->isAutoRepeat() && focused && focused != this &&
        focused->window() == this && focused->isEnabled() && focused->isVisible() &&
        !focusorder::takesText(focused) && press(focused))
        return;
    QWidget::keyPressEvent(event);
}

void Window::focusPresentedView(QWidget *view) {
    const QWidget *focused = QApplication::focusWidget();
    if (!view->isVisible() || (focused && holds(view, focused)))
        return;
    // A view that takes the keys itself (a side menu's Escape) keeps them; it is no stop of its own round.
    QWidget *first = focusorder::takesTab(view) ? view : focusorder::nextTabStop(view, nullptr, true);
    (first ? first : view)->setFocus(Qt::OtherFocusReason);
}

void Window::presentedViewLeft(QWidget *view) {
    FocusReturn before;
    for (qsizetype i = m_presented.size() - 1; i >= 0; --i) {
        if (m_presented.at(i).view == view) {
            before = m_presented.at(i).focusBefore;
            m_presented.removeAt(i);
        }
    }
    m_presented.removeIf([](const Presented &presented) { return !presented.view; });
    const QWidget *focused = QApplication::focusWidget();
    if (!focused || holds(view, focused))
        before.giveBack(view);
}

void Window::addPresentedView(QWidget *view) {
    m_presented.append(Presented{view, FocusReturn::ofFocus()});
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    view->raise();
    m_overlayLayer->raise();
}

void Window::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layoutLayers();
}

bool Window::eventFilter(QObject *watched, QEvent *event) {
    // While blocked, input for this window's widgets outside the overlay layer is dropped.
    if (!isInputEvent(event->type()) || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this || widget == m_overlayLayer || m_overlayLayer->isAncestorOf(widget))
        return QWidget::eventFilter(watched, event);
    // As on the phone, whose keyboard is not under the overlay, the field being typed into keeps its keys,
    // and a field's panel (where the phone's keyboard stands) can always be left with Escape.
    if (isTypingKey(event) && widget == focusWidget() && qobject_cast<QLineEdit *>(widget))
        return QWidget::eventFilter(watched, event);
    if (isEscape(event) && m_inputPanel && m_inputPanel->isVisible() && holds(m_inputPanel, widget))
        return QWidget::eventFilter(watched, event);
    return true;
}

void Window::layoutLayers() {
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && !qobject_cast<QFocusFrame *>(widget))
            widget->setGeometry(rect());
    }
}

} // namespace kit
